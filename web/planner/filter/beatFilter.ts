// Which cards pass the beat filter. Everything here reads one board state and
// the project's arc items; the page recomputes the sets when either changes.

import { belongsToBoard, type ArcLists } from "../records/arcRecords";
import { displayModel } from "../board/displayModel";
import { readColorLabel } from "../records/codecs/colorLabels";
import { mapLegacyStage } from "../records/codecs/writingStages";
import { cardHexColor } from "../records/cardColor";
import type { BoardState } from "../records/boardSchema";
import { chapterPalette } from "../records/palettes";
import { filterActive, type ArcFilterKey, type BeatFilterState } from "./filterState";

/** Slots holding an anchor of a live item of each arc kind. */
type ArcMarkedSlots = Readonly<Record<ArcFilterKey, ReadonlySet<number>>>;

/** What the matching reads of the board, gathered once per board state. */
export interface FilterBoard {
  board: BoardState;
  length: number;
  arcMarked: ArcMarkedSlots;
  /** The colour of a chapter by name, as the colour keys use it. */
  chapterColor(name: string): string;
}

const anchorsOf = (...values: unknown[]): number[] =>
  values
    .flatMap((value) => (Array.isArray(value) ? value : [value]))
    .filter((v): v is number => typeof v === "number" && Number.isInteger(v) && v >= 0);

/**
 * Anchors of the items of the active board that are not dropped. Items of
 * other boards are left out: their anchors are positions on those boards.
 */
function arcMarkedSlots(lists: ArcLists, boardId: string | null): ArcMarkedSlots {
  const live = <T extends { status: string; plannerIds?: readonly string[] | null }>(items: readonly T[]) =>
    items.filter((item) => item.status !== "dropped" && belongsToBoard(item, boardId));
  return {
    plant: new Set(live(lists.plantPayoffs).flatMap((p) => anchorsOf(p.plantedAt, p.appearances, p.payoffAt))),
    question: new Set(live(lists.storyQuestions).flatMap((q) => anchorsOf(q.raisedAt, q.stages, q.answeredAt))),
    knowledge: new Set(live(lists.knowledgeItems).flatMap((k) => anchorsOf(k.raisedAt, k.stages, k.resolvedAt))),
  };
}

/**
 * A chapter's colour: its map entry when that is a "#rrggbb" colour, else the
 * palette colour at the chapter's position among the chapter names.
 */
function chapterColorOf(
  chapterColorMap: { readonly [chapter: string]: string },
  chapterNames: readonly string[],
): (name: string) => string {
  return (name) => {
    const own = Object.hasOwn(chapterColorMap, name) ? cardHexColor(chapterColorMap[name]) : null;
    if (own) return own;
    const position = Math.max(0, chapterNames.indexOf(name));
    return chapterPalette[position % chapterPalette.length];
  };
}

/** The card's colour key, or null when it has none. Only "#rrggbb" colours count. */
export function colorFilterKey(
  label: string | null | undefined,
  chapterTag: string | null | undefined,
  chapterColor: (name: string) => string,
): string | null {
  const parsed = readColorLabel(label);
  if (parsed) return `${parsed.mode === "fill" ? "fill" : "strip"}:${parsed.hex}`;
  if (chapterTag) return `strip:${chapterColor(chapterTag)}`;
  return null;
}

export function filterBoard(
  board: BoardState,
  lists: ArcLists,
  boardId: string | null,
  chapterNames: readonly string[],
): FilterBoard {
  return {
    board,
    length: displayModel(board).length,
    arcMarked: arcMarkedSlots(lists, boardId),
    chapterColor: chapterColorOf(board.chapterColorMap, chapterNames),
  };
}

/** The values of one card: the primary card at stack position -1, else a stacked card. */
interface CardValues {
  chars: readonly string[] | null | undefined;
  location: string | null | undefined;
  status: string;
  colorKey: string | null;
}

function cardValues(fb: FilterBoard, slot: number, stackPos: number): CardValues | null {
  const b = fb.board;
  if (stackPos < 0) {
    if (!b.slots[slot]) return null;
    return {
      chars: b.slotChars[slot],
      location: b.slotLocations[slot],
      status: b.slotModes[slot] === "research" ? "research" : (mapLegacyStage(b.statuses[slot]) ?? "none"),
      colorKey: colorFilterKey(b.sceneColors[slot], b.slotChapterTags[slot], fb.chapterColor),
    };
  }
  if (!b.stackSlots[slot]?.[stackPos]) return null;
  return {
    chars: b.stackChars[slot]?.[stackPos],
    location: b.stackLocations[slot]?.[stackPos],
    status: b.stackModes[slot]?.[stackPos] === "research" ? "research" : (mapLegacyStage(b.stackStatuses[slot]?.[stackPos]) ?? "none"),
    colorKey: colorFilterKey(b.stackColors[slot]?.[stackPos], b.stackChapterTags[slot]?.[stackPos], fb.chapterColor),
  };
}

/** Whether the card passes; stack position -1 is the primary card. A position without a card never passes. */
export function matchesFilters(filters: BeatFilterState, fb: FilterBoard, slot: number, stackPos: number): boolean {
  const card = cardValues(fb, slot, stackPos);
  if (card === null) return false;
  if (filters.actFilters.size > 0) {
    const act = fb.board.slotActTags[slot];
    if (!act || !filters.actFilters.has(act)) return false;
  }
  if (filters.arcFilters.size > 0 && ![...filters.arcFilters].some((kind) => fb.arcMarked[kind]?.has(slot))) return false;
  if (filters.activeCharFilters.length > 0) {
    const chars = Array.isArray(card.chars) ? card.chars : [];
    if (!filters.activeCharFilters.some((name) => chars.includes(name))) return false;
  }
  if (filters.activeLocationFilter !== null && card.location !== filters.activeLocationFilter) return false;
  if (filters.locationFilters.size > 0 && !(card.location && filters.locationFilters.has(card.location))) return false;
  if (filters.statusFilters.size > 0 && !filters.statusFilters.has(card.status)) return false;
  if (filters.colorFilters.size > 0 && !(card.colorKey && filters.colorFilters.has(card.colorKey))) return false;
  return true;
}

const stackLength = (fb: FilterBoard, slot: number) => fb.board.stackSlots[slot]?.length ?? 0;

function stackMatches(filters: BeatFilterState, fb: FilterBoard, slot: number): boolean {
  for (let j = 0; j < stackLength(fb, slot); j++) if (matchesFilters(filters, fb, slot, j)) return true;
  return false;
}

export function slotMatchesFilters(filters: BeatFilterState, fb: FilterBoard, slot: number): boolean {
  return matchesFilters(filters, fb, slot, -1) || stackMatches(filters, fb, slot);
}

/** The display slots whose primary or stacked card passes; null when nothing is filtered. */
export function filterMatches(filters: BeatFilterState, fb: FilterBoard): ReadonlySet<number> | null {
  if (!filterActive(filters)) return null;
  const matches = new Set<number>();
  for (let i = 0; i < fb.length; i++) if (slotMatchesFilters(filters, fb, i)) matches.add(i);
  return matches;
}

/** The display slots with a stacked card that passes; empty when nothing is filtered. */
export function matchingSlots(filters: BeatFilterState, fb: FilterBoard): ReadonlySet<number> {
  const slots = new Set<number>();
  if (!filterActive(filters)) return slots;
  for (let i = 0; i < fb.length; i++) if (stackMatches(filters, fb, i)) slots.add(i);
  return slots;
}

/** The distinct colour keys of every primary and stacked card, in slot order. */
export function colorOptions(fb: FilterBoard): string[] {
  const keys = new Set<string>();
  for (let i = 0; i < fb.length; i++) {
    for (let j = -1; j < stackLength(fb, i); j++) {
      const key = cardValues(fb, i, j)?.colorKey;
      if (key) keys.add(key);
    }
  }
  return [...keys];
}

/** Display slots that hold a primary card. */
export function filledSlotCount(fb: FilterBoard): number {
  let n = 0;
  for (let i = 0; i < fb.length; i++) if (fb.board.slots[i]) n++;
  return n;
}
