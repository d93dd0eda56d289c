// What the page hands the scene cards besides each slot's own values: the
// project's lists (characters, locations, chapters, colours, photos, the
// other boards) and the per-slot lists derived from the whole board
// (characters and locations with the stack's, arc links, sticky notes).
// Each is computed only when its inputs change and keeps its identity while
// its content stays the same, so an edit of one card leaves the others alone.

import { useMemo, useRef } from "react";
import type { ArcLists } from "../records/arcRecords";
import { boardArcLists, cardLinksIndex, type CardLinksIndex } from "../board/boardCardLinks";
import {
  allChapterNames,
  allChars,
  allLocationNames,
  sceneCharsAt,
  sceneLocationsAt,
} from "../board/derivedLists";
import { displayModel } from "../board/displayModel";
import { sameData } from "./scene/sceneCardEquality";
import type { PlannerState } from "../store/plannerStore";
import type { StickyNote } from "../records/stickyNotes";

/** The project lists every card gets. */
export interface CardLists {
  allChars: readonly string[];
  allLocationNames: readonly string[];
  allChapterNames: readonly string[];
  charColors: { readonly [name: string]: string };
  charProfiles: { readonly [name: string]: unknown };
  charPhotos: { readonly [name: string]: string };
  /** Id and name of every board but the active one. */
  otherPlanners: readonly { id: string; name: string }[];
}

/** Lists with one entry per slot, each card reading its own. */
export interface SlotLists {
  /** Characters of the slot and its stacked cards. */
  sceneChars: (slot: number) => readonly string[] | null;
  /** Locations of the slot and its stacked cards. */
  sceneLocations: (slot: number) => readonly string[] | null;
  cardLinks: CardLinksIndex;
  /** Sticky notes linked to each slot's primary card. */
  stickyNoteCounts: readonly number[];
}

/** The value as last returned while its content is unchanged. */
function useSame<T>(value: T): T {
  const kept = useRef(value);
  if (kept.current !== value && !sameData(kept.current, value)) kept.current = value;
  return kept.current;
}

/** A per-slot list worked out for a slot when a card first asks, since only the cards near the screen are drawn. */
function perSlot<T>(valueAt: (slot: number) => T): (slot: number) => T {
  const known = new Map<number, T>();
  return (slot) => {
    if (!known.has(slot)) known.set(slot, valueAt(slot));
    return known.get(slot) as T;
  };
}

function otherPlannersOf(planners: PlannerState["planners"], activeId: string | null): { id: string; name: string }[] {
  return planners.filter((b) => b.id !== activeId).map((b) => ({ id: b.id, name: b.name }));
}

function stickyNoteCounts(notes: readonly unknown[], length: number): number[] {
  const counts = Array.from({ length }, () => 0);
  for (const note of notes as readonly StickyNote[]) {
    const slot = note.slotIndex;
    if (typeof slot === "number" && slot >= 0 && slot < length && (note.stackPos ?? null) === null) counts[slot]++;
  }
  return counts;
}

/** The board's arc lists: the project's items that belong to the active board or name one of its scenes. */
export function activeArcLists(state: Pick<PlannerState, "board" | "records" | "activeId">): ArcLists {
  const lists = state.records as unknown as ArcLists;
  return boardArcLists(lists, state.activeId, displayModel(state.board), state.board);
}

export function useCardLists(state: PlannerState): CardLists {
  const { board, records, planners, activeId } = state;
  const chars = useMemo(
    () => allChars(board, records.extraChars, planners, activeId),
    [board.slotChars, board.stackChars, records.extraChars, planners, activeId],
  );
  const locations = useMemo(
    () => allLocationNames(board, records.extraLocs, planners, activeId),
    [board.slotLocations, board.stackLocations, records.extraLocs, planners, activeId],
  );
  const chapters = useMemo(() => allChapterNames(board), [board.slotChapterTags, board.chapterOrder]);
  const others = useMemo(() => otherPlannersOf(planners, activeId), [planners, activeId]);
  return {
    allChars: useSame(chars),
    allLocationNames: useSame(locations),
    allChapterNames: useSame(chapters),
    charColors: records.charColors,
    charProfiles: records.charProfiles,
    charPhotos: records.charPhotos,
    otherPlanners: useSame(others),
  };
}

export function useSlotLists(state: PlannerState): SlotLists {
  const { board, records, activeId } = state;
  const model = displayModel(board);
  const { slotChars, stackChars, slotLocations, stackLocations } = board;
  const sceneChars = useMemo(() => perSlot((slot) => sceneCharsAt({ slotChars, stackChars }, slot)), [slotChars, stackChars]);
  const sceneLocations = useMemo(
    () => perSlot((slot) => sceneLocationsAt({ slotLocations, stackLocations }, slot)),
    [slotLocations, stackLocations],
  );
  const cardLinks = useMemo(
    () => cardLinksIndex(activeArcLists(state), model, board),
    // The index reads the arc records and the slots, titles, stacks and POV characters.
    [records.storyQuestions, records.plantPayoffs, records.knowledgeItems, activeId, model.displaySlots, model.displaySlotTitles, model.displayStackSlots, board.slotPovChars],
  );
  const notes = useMemo(() => stickyNoteCounts(board.stickyNotes, model.length), [board.stickyNotes, model.length]);
  return { sceneChars, sceneLocations, cardLinks, stickyNoteCounts: notes };
}
