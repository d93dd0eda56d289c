// Small readers shared by the character and location records: stored and
// received values are outside input, so every level is checked and maps are
// rebuilt from their own keys only.

export type Json = { readonly [key: string]: unknown };

export const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);

export const text = (v: unknown, fallback = ""): string => (typeof v === "string" ? v : fallback);

/** Distinct non-empty strings of a list. */
export const names = (v: unknown): string[] =>
  Array.isArray(v) ? [...new Set(v.filter((x): x is string => typeof x === "string" && x !== ""))] : [];

/** A map with each own value read by `read`; values it refuses (undefined) are left out. */
export function mapValues<T>(v: unknown, read: (value: unknown) => T | undefined): Record<string, T> {
  const out: Record<string, T> = {};
  if (!isMap(v)) return out;
  for (const [key, value] of Object.entries(v)) {
    const read1 = read(value);
    if (read1 !== undefined) Object.defineProperty(out, key, { value: read1, enumerable: true, writable: true, configurable: true });
  }
  return out;
}

export { own, withOwn } from "./ownEntries";
