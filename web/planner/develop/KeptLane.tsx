// A lane of the Develop board that is drawn again only when something it
// shows changed: its own slots' cells in the board's per-slot and per-stack
// arrays, the board's other values, or one of the page values it is given.
// The cells are compared by their place in the lane, so a lane that an
// insertion or a removal before it only moved along the board keeps its
// drawing (its cards follow their new slot numbers through the lane's start);
// an edit in one lane leaves every other lane as it was drawn.

import { memo, type ReactNode } from "react";
import { boardValueFields, slotFields, stackFields, type BoardState } from "../records/boardSchema";
import type { LaneLayout } from "../board/laneLayout";

export interface KeptLaneProps {
  board: BoardState;
  /** The lane's first and last slot. */
  first: number;
  last: number;
  layout: LaneLayout;
  /** Every other value the lane draws from, compared one by one. */
  inputs: readonly unknown[];
  /** Draws the lane from the page's current values. */
  draw: () => ReactNode;
}

function KeptLaneView({ draw }: KeptLaneProps) {
  return <>{draw()}</>;
}

const sameList = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((item, i) => item === b[i]);

/** A board value kept as it was, or rebuilt with the same items (a remap that moved none of them). */
function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (Array.isArray(a) || Array.isArray(b)) return Array.isArray(a) && Array.isArray(b) && sameList(a, b);
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  const x = a as Record<string, unknown>;
  const y = b as Record<string, unknown>;
  const keys = Object.keys(x);
  return keys.length === Object.keys(y).length && keys.every((key) => Object.hasOwn(y, key) && x[key] === y[key]);
}

/**
 * Board values that name slots and that a lane does not draw from: the act
 * boundaries and the chapters' orders (drawn by the Chapters view), and the
 * story markers, which the lane's caller compares as those the lane shows.
 * An insertion moves them all.
 */
const notDrawn: ReadonlySet<string> = new Set(["storyMarkers", "actMarkers", "actZoneBoundaries", "chapterSlotOrder", "chapterBeatOrder"]);

/**
 * Whether the `count` slots from `aFirst` in board `a` hold the same cells as
 * those from `bFirst` in board `b`, and the board's other values are the same.
 */
function sameLaneCells(a: BoardState, b: BoardState, aFirst: number, bFirst: number, count: number): boolean {
  if (a === b && aFirst === bFirst) return true;
  for (const field of [...slotFields, ...stackFields]) {
    const x = a[field] as readonly unknown[];
    const y = b[field] as readonly unknown[];
    if (x === y && aFirst === bFirst) continue;
    for (let i = 0; i < count; i++) if (x[aFirst + i] !== y[bFirst + i]) return false;
  }
  return boardValueFields.every((field) => notDrawn.has(field) || sameValue(a[field], b[field]));
}

/** Whether two layouts place the same cards the same way, wherever the lane stands on the board. */
function sameShape(a: LaneLayout, b: LaneLayout): boolean {
  return (
    a === b ||
    (a.width === b.width &&
      a.tailStart === b.tailStart &&
      sameList(a.starts, b.starts) &&
      a.slots.length === b.slots.length &&
      a.slots.every((slot, i) => {
        const other = b.slots[i];
        return slot.position === other.position && slot.key === other.key && slot.markers === other.markers && slot.inlineStack === other.inlineStack;
      }))
  );
}

export const KeptLane = memo(
  KeptLaneView,
  (a, b) =>
    a.last - a.first === b.last - b.first &&
    sameList(a.inputs, b.inputs) &&
    sameShape(a.layout, b.layout) &&
    sameLaneCells(a.board, b.board, a.first, b.first, a.last - a.first + 1),
);

/** The layout shown before when the new one places the same slots the same way, so that a lane kept as it was stays so. */
export function keptLayout(before: LaneLayout | undefined, after: LaneLayout): LaneLayout {
  if (!before || before === after) return after;
  const same =
    before.width === after.width &&
    before.tailStart === after.tailStart &&
    sameList(before.starts, after.starts) &&
    before.slots.length === after.slots.length &&
    before.slots.every((slot, i) => {
      const other = after.slots[i];
      return (
        slot.slot === other.slot &&
        slot.key === other.key &&
        slot.position === other.position &&
        slot.markers === other.markers &&
        slot.inlineStack === other.inlineStack
      );
    });
  return same ? before : after;
}
