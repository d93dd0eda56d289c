// A lane of the Develop board that is drawn again only when something it
// shows changed: its own slots' cells in the board's per-slot and per-stack
// arrays, the board's other values, or one of the page values it is given.
// An edit in one lane (a title, a card added at its end) so leaves every
// other lane as it was drawn; a lane whose slots moved is drawn again, since
// its cards' slot numbers changed.

import { memo, type ReactNode } from "react";
import { boardValueFields, slotFields, stackFields, type BoardState } from "../model/boardSchema";
import type { LaneLayout } from "../board/laneLayout";

export interface KeptLaneProps {
  board: BoardState;
  /** The lane's first and last slot. */
  first: number;
  last: number;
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

/** Whether the lane's slots `first`..`last` hold the same cells in both boards, and the board's other values are the same. */
function sameLaneCells(a: BoardState, b: BoardState, first: number, last: number): boolean {
  if (a === b) return true;
  for (const field of [...slotFields, ...stackFields]) {
    const x = a[field] as readonly unknown[];
    const y = b[field] as readonly unknown[];
    if (x === y) continue;
    for (let i = first; i <= last; i++) if (x[i] !== y[i]) return false;
  }
  return boardValueFields.every((field) => notDrawn.has(field) || sameValue(a[field], b[field]));
}

export const KeptLane = memo(
  KeptLaneView,
  (a, b) => a.first === b.first && a.last === b.last && sameList(a.inputs, b.inputs) && sameLaneCells(a.board, b.board, a.first, a.last),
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
