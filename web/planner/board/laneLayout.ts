// Where each slot of a lane stands, worked out from the board instead of
// measured: every piece of a lane has a fixed width (cards, story-marker
// flags, drop places, inline stacks, the add tile), so the board can draw
// only the slots near the visible part of a lane and still put them, and the
// lane's scroll width, exactly where drawing them all would.

import { cardWidth, storyMarkerWidth } from "./boardWidth";

/** The space between the pieces of a lane. */
const laneGap = 8;
const markerDropWidth = 8;
/** A drop gap beside the dragged slot, where a drop would change nothing. */
const dropSpacerWidth = 6;
/** A drop gap waiting for the dragged card. */
const dropTargetWidth = 22;
/** A drop gap under the dragged card, opened to a card's width. */
const openDropGapWidth = cardWidth;
const addTileWidth = cardWidth;
const stackPadding = 16;
const stackGap = 4;

/** What stands before, at and after one slot of a lane. */
export interface LaneSlot {
  slot: number;
  /** Its place among the track's slots, those left out by a filter counted. */
  position: number;
  /** The key its card is drawn under. */
  key: string;
  markers: number;
  /** Shown stacked cards when the slot's stack is open inline; null when it is not. */
  inlineStack: number | null;
}

/** A card being dragged: the slot it comes from (null for a card from outside the board) and the gap under it. */
interface CardDrag {
  fromSlot: number | null;
  activeGap: number | null;
}

/** Whether the drop gap before slot `gap` is right before or after the dragged slot. */
export function besideDraggedSlot(gap: number, fromSlot: number | null): boolean {
  return fromSlot !== null && (gap === fromSlot || gap === fromSlot + 1);
}

/** The width of the drop gap before slot `gap` (the board's length for the one after the last). */
export function dropGapWidth(gap: number, fromSlot: number | null, active: boolean): number {
  if (besideDraggedSlot(gap, fromSlot)) return dropSpacerWidth;
  return active ? openDropGapWidth : dropTargetWidth;
}

export interface LanePieces {
  slots: readonly LaneSlot[];
  /** Story markers after the lane's last slot. */
  markersAfter: number;
  /** A story marker is being dragged: a drop place before every slot and after the last. */
  markerDrag: boolean;
  /** A card is being dragged: a drop gap before every slot. */
  cardDrag: CardDrag | null;
  addTile: boolean;
}

export interface LaneLayout {
  slots: readonly LaneSlot[];
  /** The left edge of each slot's first piece, from the lane's left edge. */
  starts: readonly number[];
  /** Where the pieces after the last slot begin. */
  tailStart: number;
  width: number;
}

const piece = (width: number) => width + laneGap;

function inlineStackWidth(cards: number): number {
  return stackPadding + cards * cardWidth + Math.max(cards - 1, 0) * stackGap;
}

function slotWidth(slot: LaneSlot, pieces: LanePieces): number {
  let width = slot.markers * piece(storyMarkerWidth) + piece(cardWidth);
  if (pieces.markerDrag) width += piece(markerDropWidth);
  const drag = pieces.cardDrag;
  if (drag) width += piece(dropGapWidth(slot.slot, drag.fromSlot, drag.activeGap === slot.slot));
  if (slot.inlineStack !== null) width += piece(inlineStackWidth(slot.inlineStack));
  return width;
}

export function laneLayout(pieces: LanePieces): LaneLayout {
  const starts: number[] = [];
  let x = 0;
  for (const slot of pieces.slots) {
    starts.push(x);
    x += slotWidth(slot, pieces);
  }
  const tailStart = x;
  x += pieces.markersAfter * piece(storyMarkerWidth);
  if (pieces.markerDrag) x += piece(markerDropWidth);
  if (pieces.addTile) x += piece(addTileWidth);
  // No gap after the last piece.
  return { slots: pieces.slots, starts, tailStart, width: Math.max(x - laneGap, 0) };
}

/** The slots [first, end) of the layout that reach into the span [from, to) of the lane. */
export function slotsWithin(layout: LaneLayout, from: number, to: number): { first: number; end: number } {
  const { starts } = layout;
  const slotEnd = (i: number) => (i + 1 < starts.length ? starts[i + 1] : layout.tailStart);
  let low = 0;
  let high = starts.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (slotEnd(mid) <= from) low = mid + 1;
    else high = mid;
  }
  const first = low;
  high = starts.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (starts[mid] < to) low = mid + 1;
    else high = mid;
  }
  return { first, end: Math.max(low, first) };
}

/** The slot standing at `x` of the lane (the last one when `x` is past the slots), and how far into it `x` is. */
export function slotAt(layout: LaneLayout, x: number): { index: number; offset: number } | null {
  if (layout.starts.length === 0) return null;
  const { first } = slotsWithin(layout, x, x + 1);
  const index = Math.min(first, layout.starts.length - 1);
  return { index, offset: x - layout.starts[index] };
}
