// The memo test of the cards: a board of hundreds of cards redraws only the
// cards whose data changed. Callbacks never count (only whether one is given),
// photos are compared field by field, and nothing is serialised, so a card
// holding a large picture costs no more to compare than any other.

import { samePhoto } from "../photo/slotPhoto";

/** Structural equality of plain JSON-like values; text is compared as text, never re-encoded. */
export function sameData(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) {
    return typeof a === "number" && typeof b === "number" && Number.isNaN(a) && Number.isNaN(b);
  }
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    const other = b as readonly unknown[];
    return a.length === other.length && a.every((item, n) => sameData(item, other[n]));
  }
  const x = a as Record<string, unknown>;
  const y = b as Record<string, unknown>;
  const keys = Object.keys(x).filter((key) => x[key] !== undefined);
  if (keys.length !== Object.keys(y).filter((key) => y[key] !== undefined).length) return false;
  return keys.every((key) => Object.hasOwn(y, key) && sameData(x[key], y[key]));
}

/** The arc lists of a card: the same records in the same order, else the same data. */
function sameRecords(a: unknown, b: unknown): boolean {
  if (Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((item, n) => item === b[n])) return true;
  return sameData(a, b);
}

const recordListProps = new Set(["storyQuestions", "plantPayoffs", "knowledgeItems"]);
const photoProps = new Set(["slotPhoto"]);

export function sameCardProps(previous: object, next: object): boolean {
  const a = previous as Record<string, unknown>;
  const b = next as Record<string, unknown>;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    const x = a[key];
    const y = b[key];
    if (x === y) continue;
    if (typeof x === "function" || typeof y === "function") {
      if (typeof x === typeof y) continue;
      return false;
    }
    const same = photoProps.has(key) ? samePhoto(x, y) : recordListProps.has(key) ? sameRecords(x, y) : sameData(x, y);
    if (!same) return false;
  }
  return true;
}
