import { APP_VERSION } from "./appVersion";

export interface UpdateNotice {
  /** An optional update gets the banner; a required one blocks the window. */
  kind: "optional" | "required";
  version: string;
  downloadUrl: string;
}

type VersionParts = [major: number, minor: number, patch: number];

/** Three whole numbers from "1.8.0"; missing or unreadable parts count as 0. */
function versionParts(version: string): VersionParts {
  const [major, minor, patch] = version.split(".").map((part) => Number.parseInt(part, 10) || 0);
  return [major ?? 0, minor ?? 0, patch ?? 0];
}

function isNewer([major, minor, patch]: VersionParts, [ownMajor, ownMinor, ownPatch]: VersionParts): boolean {
  if (major !== ownMajor) return major > ownMajor;
  if (minor !== ownMinor) return minor > ownMinor;
  return patch > ownPatch;
}

/**
 * The download page as an address the default browser may open: only web
 * addresses. The address comes from the service, so anything else (a
 * script, a local file) is never handed on.
 */
function webAddress(value: unknown): string | null {
  if (typeof value !== "string") return null;
  try {
    const url = new URL(value);
    return url.protocol === "https:" || url.protocol === "http:" ? url.href : null;
  } catch {
    return null;
  }
}

/**
 * What the service's version answer asks this window to show, or null: an
 * update one patch ahead is optional, anything further ahead is required.
 * Nothing is shown without a download page to send the writer to.
 */
export function updateNoticeFor(answer: unknown, ownVersion: string = APP_VERSION): UpdateNotice | null {
  if (typeof answer !== "object" || answer === null) return null;
  const { version, downloadUrl } = answer as { version?: unknown; downloadUrl?: unknown };
  if (typeof version !== "string" || !version) return null;
  const remote = versionParts(version);
  const own = versionParts(ownVersion);
  if (!isNewer(remote, own)) return null;
  const address = webAddress(downloadUrl);
  if (!address) return null;
  const required = remote[0] > own[0] || remote[1] > own[1] || remote[2] - own[2] > 1;
  return { kind: required ? "required" : "optional", version, downloadUrl: address };
}
