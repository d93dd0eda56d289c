// The session token the service issues at sign-in. Local storage is shared by
// both windows, so they use one token. It is only ever sent as a bearer
// header: never log it or show it.

export const AUTH_TOKEN_KEY = "auth-token";

export function readSessionToken(): string | null {
  try {
    return localStorage.getItem(AUTH_TOKEN_KEY) || null;
  } catch {
    return null;
  }
}

export function storeSessionToken(token: string): void {
  try {
    localStorage.setItem(AUTH_TOKEN_KEY, token);
  } catch {
    // A full or blocked storage leaves a cookie session, if the service set one.
  }
}

export function clearSessionToken(): void {
  try {
    localStorage.removeItem(AUTH_TOKEN_KEY);
  } catch {
    // Nothing stored that could be removed.
  }
}
