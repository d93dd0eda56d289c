// The memo test of the cards: a board of hundreds of cards redraws only the
// cards whose data changed. Callbacks never count (only whether one is given),
// photos are compared field by field, and nothing is serialised, so a card
// holding a large picture costs no more to compare than any other.

import type { Dispatch, SetStateAction } from "react";
import { samePhoto } from "../photo/slotPhoto";
import type { ArcPopupState } from "./arcPopupState";
import type { NumberLabelSource } from "./numberLabel";
import { slotOf, type HostProps, type SceneCardProps } from "./sceneCardProps";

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

export function sameCardProps(previous: object, next: object, ignored?: ReadonlySet<string>): boolean {
  const a = previous as Record<string, unknown>;
  const b = next as Record<string, unknown>;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    if (ignored?.has(key)) continue;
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

/** What the scene card's memoised view is drawn from: the card's properties, its host, its open arc popup and its number. */
export type SceneCardFaceProps = SceneCardProps & {
  host: HostProps;
  arcPopup: ArcPopupState | null;
  setArcPopup: Dispatch<SetStateAction<ArcPopupState | null>>;
  numberLabel: NumberLabelSource;
};

const indexProps = new Set(["index", "slotIndex"]);
// The number follows a change of the scene label on its own.
const labelProps = new Set(["index", "slotIndex", "sceneLabel"]);

/**
 * Whether the card draws anything from its slot index: its number when it
 * has no scene label, the guided tour's marks on the first slot, arc links
 * matched by slot, a card without a uid, and the open arc popup.
 */
export function showsSlotIndex(props: SceneCardProps & Pick<SceneCardFaceProps, "arcPopup">): boolean {
  const links = (props.storyQuestions?.length ?? 0) + (props.plantPayoffs?.length ?? 0) + (props.knowledgeItems?.length ?? 0);
  return !props.sceneLabel || !props.slot?.uid || props.arcPopup !== null || slotOf(props) === 0 || links > 0;
}

/**
 * The memo test of the scene card's view. A card whose slot moved (slots
 * were added or removed before it) draws the same unless it shows its index,
 * and a new scene label alone is drawn by the card's number, so a long
 * board's edit redraws only the cards it changed; the callbacks read the
 * index when they run.
 */
export function sameSceneCardProps(previous: SceneCardFaceProps, next: SceneCardFaceProps): boolean {
  const moved = previous.index !== next.index || slotOf(previous) !== slotOf(next);
  if (moved && (showsSlotIndex(previous) || showsSlotIndex(next))) return false;
  return sameCardProps(previous, next, previous.sceneLabel && next.sceneLabel ? labelProps : indexProps);
}
