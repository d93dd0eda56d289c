// Guarded access to the web view's local storage: a failed read gives the
// caller's default, a failed write is reported to the caller, never thrown.

export type WriteOutcome = "written" | "quota" | "failed";

function isQuotaError(error: unknown): boolean {
  if (typeof error !== "object" || error === null) return false;
  const name = (error as { name?: unknown }).name;
  return name === "QuotaExceededError" || name === "NS_ERROR_DOM_QUOTA_REACHED";
}

export function readText(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** The parsed value of a key, or undefined when it is absent, unreadable or not JSON. */
export function readJson(key: string): unknown {
  const text = readText(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

export function writeText(key: string, text: string): WriteOutcome {
  try {
    localStorage.setItem(key, text);
    return "written";
  } catch (error) {
    return isQuotaError(error) ? "quota" : "failed";
  }
}

export function writeJson(key: string, value: unknown): WriteOutcome {
  return writeText(key, JSON.stringify(value));
}

export function removeKey(key: string): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing to keep: a key that cannot be removed stays as it was.
  }
}

export function allKeys(): string[] {
  try {
    return Array.from({ length: localStorage.length }, (_, i) => localStorage.key(i)).filter(
      (key): key is string => key !== null,
    );
  } catch {
    return [];
  }
}
