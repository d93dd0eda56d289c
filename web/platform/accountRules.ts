import { isLocalPath } from "./localPath";

// Rules every account page applies before anything is sent.
export const MIN_PASSWORD_LENGTH = 10;
export const MAX_NAME_LENGTH = 100;
export const DELETE_CONFIRMATION = "DELETE";

/** Where a successful sign-in goes: the requested route when it is a path on this site, else the start. */
export function signInDestination(redirect: string | null): string {
  return isLocalPath(redirect) ? redirect : "/";
}

/**
 * One query parameter as the link carries it, percent-decoded but with "+"
 * kept: e-mail tokens may hold "+", which form decoding would turn into a
 * space. A malformed escape leaves the value as written.
 */
export function linkParam(search: string, name: string): string | null {
  for (const pair of search.replace(/^\?/, "").split("&")) {
    const at = pair.indexOf("=");
    const key = at < 0 ? pair : pair.slice(0, at);
    if (key !== name) continue;
    const value = at < 0 ? "" : pair.slice(at + 1);
    try {
      return decodeURIComponent(value);
    } catch {
      return value;
    }
  }
  return null;
}
