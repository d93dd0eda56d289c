import { readSessionToken } from "./sessionToken";

// Every part of the interface writes its service calls as relative "/api/"
// requests; this rule sends them to the remote service with cookies and the
// session token. Anything else goes out untouched.

type Fetch = typeof fetch;
type PatchedFetch = Fetch & { __desktopPatched?: true };

/** The call a service request becomes, or null when the request is not one. */
export function serviceCall(
  base: string,
  input: RequestInfo | URL,
  init: RequestInit | undefined,
  token: string | null,
): [string, RequestInit] | null {
  // Request and URL objects always carry an absolute address.
  if (typeof input !== "string" || !input.startsWith("/api/")) return null;
  const headers = new Headers(init?.headers);
  if (token && !headers.has("Authorization")) headers.set("Authorization", `Bearer ${token}`);
  return [base + input, { ...init, headers, credentials: "include" }];
}

/**
 * Replaces the window's fetch by the rule, once per window: the installed
 * function carries `__desktopPatched`, and finding it installs nothing.
 * An empty base address installs nothing at all.
 */
export function installRequestRule(win: Window & typeof globalThis, base: string): void {
  if (!base || (win.fetch as PatchedFetch).__desktopPatched) return;
  const send = win.fetch.bind(win);
  const patched: PatchedFetch = (input, init) => {
    const call = serviceCall(base, input, init, readSessionToken());
    return call ? send(...call) : send(input, init);
  };
  patched.__desktopPatched = true;
  win.fetch = patched;
}
