import { clearSessionToken, readSessionToken } from "./sessionToken";

// Every part of the interface writes its service calls as relative "/api/"
// requests; this rule sends them to the remote service with cookies and the
// session token. Anything else goes out untouched.

type Fetch = typeof fetch;
type PatchedFetch = Fetch & { __desktopPatched?: true };

/** The call a service request becomes, or null when the request is not one. */
function serviceCall(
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

// The service issues tokens of visible ASCII. Anything else (a line break
// above all) cannot be a header value: setting it would throw inside fetch
// for every later request, so such a token is dropped as if signed out.
const TOKEN_PATTERN = /^[\x21-\x7e]+$/;

function usableToken(): string | null {
  const token = readSessionToken();
  if (token === null || TOKEN_PATTERN.test(token)) return token;
  clearSessionToken();
  return null;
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
    let call: [string, RequestInit] | null;
    try {
      call = serviceCall(base, input, init, usableToken());
    } catch (error) {
      // fetch reports bad arguments (a malformed header) by rejecting; callers
      // that only handle rejections must not see a throw instead.
      return Promise.reject(error);
    }
    return call ? send(...call) : send(input, init);
  };
  patched.__desktopPatched = true;
  win.fetch = patched;
}
