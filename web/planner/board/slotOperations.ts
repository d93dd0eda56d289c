// Slot operations on the active board. Each is a pure function from the page
// state to the change it makes (null when nothing happens); every change of
// slot positions goes through the index map. boardOperations.ts binds them
// to the planner store with their undo pushes.

import { belongsToBoard } from "../records/arcRecords";
import { blankSceneCardId, type PlacedCard } from "../records/cardIdentity";
import { builtInCard, chapterDraftTrackTitle } from "../records/builtInCards";
import { slotFill, slotFields, stackFields, type BoardState, type BoardStateField } from "../records/boardSchema";
import type { MotivationsByCharacter } from "../records/boardRecord";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { withFreshBeatId } from "../records/sharedBeatIds";
import {
  copyCard,
  orphanTrack,
  placeCard,
  slotValue,
  stackCell,
  textOrNull,
  trackContaining,
  withCopySuffix,
  withSlotValues,
} from "./boardValues";
import {
  applySlotMap,
  insertionMap,
  remapArcRecords,
  removalMap,
  slotMap,
  type SlotValues,
} from "./indexMap";
import { trackSpans, type TrackSpan } from "./tracks";
import { own, withOwn } from "../records/ownEntries";

export type BoardChange = Partial<PlannerState> | null;

type Json = { readonly [key: string]: unknown };

export const blankSceneCard = (): TechniqueCard => builtInCard(blankSceneCardId)!;

const slotCount = (state: Pick<PlannerState, "board">) => state.board.slots.length;
const tracksOfState = (state: PlannerState) => trackSpans(state.board.chapterTitles, slotCount(state));

// ---------------------------------------------------------------------------
// Insert and append

export function insertSlot(state: PlannerState, k: number, withBlankCard = false): BoardChange {
  const at = Math.max(0, Math.min(Math.trunc(k), slotCount(state)));
  const added = new Map<number, SlotValues>([[at, withBlankCard ? { slots: placeCard(blankSceneCard()) } : {}]]);
  return applySlotMap(state, insertionMap(slotCount(state), at), added);
}

/** Empty slots at once, one before each old index `at` names (an index twice: two there). */
export function insertSlots(state: PlannerState, at: readonly number[]): BoardChange {
  const n = slotCount(state);
  const points = at.map((k) => Math.max(0, Math.min(Math.trunc(k), n))).sort((a, b) => a - b);
  if (points.length === 0) return null;
  let before = 0;
  const to = Array.from({ length: n }, (_, i) => {
    while (before < points.length && points[before] <= i) before++;
    return i + before;
  });
  return applySlotMap(state, slotMap(to, n + points.length));
}

/** The first slot of a track and the index just after its last slot; null when there is no such track. */
export function trackInsertRange(state: PlannerState, trackIndex = state.activeTrackIdx): { start: number; insertAt: number } | null {
  if (trackIndex === null) return null;
  const track: TrackSpan | undefined = tracksOfState(state)[trackIndex];
  if (!track || track.slotIndices.length === 0) return null;
  return { start: track.slotIndices[0], insertAt: track.slotIndices[track.slotIndices.length - 1] + 1 };
}

export function appendSlot(state: PlannerState, trackIndex?: number, withBlankCard = false, keepActiveTrack = false): BoardChange {
  const activeTrackIdx = trackIndex === undefined || keepActiveTrack ? state.activeTrackIdx : trackIndex;
  const range = trackInsertRange(state, trackIndex ?? activeTrackIdx);
  const inserted = insertSlot(state, range ? range.insertAt : slotCount(state), withBlankCard);
  return { ...inserted, activeTrackIdx };
}

/** Menu "Add beat before": before the slot under the pointer, else after the active track's first slot, else at the end. */
export function insertBeatBefore(state: PlannerState, pointerSlot: number | null): BoardChange {
  if (pointerSlot !== null) return insertSlot(state, pointerSlot, true);
  const range = trackInsertRange(state);
  if (range) return insertSlot(state, range.start + 1, true);
  return appendSlot(state, undefined, true);
}

/** Menu "Add beat after": after the slot under the pointer, else at the end. */
export function insertBeatAfter(state: PlannerState, pointerSlot: number | null): BoardChange {
  if (pointerSlot !== null) return insertSlot(state, pointerSlot + 1, true);
  return appendSlot(state, undefined, true);
}

// ---------------------------------------------------------------------------
// Delete, clear and duplicate

const collapse = (collapsed: readonly number[], start: number | null) => {
  const key = start ?? -1;
  return collapsed.includes(key) ? collapsed : [...collapsed, key];
};

/** What `deleteSlot` does at k: collapse the "Orphan Scenes" track, refuse, or delete. */
export function deleteSlotOutcome(state: PlannerState, k: number): "collapse" | "refuse" | "delete" {
  if (k < 0 || k >= slotCount(state)) return "refuse";
  const tracks = tracksOfState(state);
  const orphans = orphanTrack(tracks);
  if (orphans && orphans.slotIndices.length === 1 && orphans.slotIndices[0] === k) return "collapse";
  const track = trackContaining(tracks, k);
  if (track && track.title !== null && track !== orphans && track.slotIndices.length === 1) return "refuse";
  if (track && track.title === null) {
    const before = orphans ? orphans.slotIndices[0] : slotCount(state);
    if (before <= 1) return "refuse";
  }
  return "delete";
}

export function deleteSlot(state: PlannerState, k: number): BoardChange {
  const outcome = deleteSlotOutcome(state, k);
  if (outcome === "refuse") return null;
  if (outcome === "collapse") {
    return { collapsedTracks: collapse(state.collapsedTracks, orphanTrack(tracksOfState(state))!.chapterIdx) };
  }
  const title = state.board.chapterTitles[k] ?? null;
  const passesTitle = title !== null && k + 1 < slotCount(state) && (state.board.chapterTitles[k + 1] ?? null) === null;
  const next = applySlotMap(state, removalMap(slotCount(state), k));
  if (!passesTitle) return next;
  // The track keeps its title (and its collapsed state) on its next slot.
  return {
    ...next,
    board: withSlotValues(next.board, k, { chapterTitles: title }),
    collapsedTracks: state.collapsedTracks.includes(k) ? collapse(next.collapsedTracks, k) : next.collapsedTracks,
  };
}

/** Every per-slot and per-stack field of k emptied, but its track title. */
export function emptySlot(board: BoardState, k: number): BoardState {
  const values: SlotValues = {};
  for (const field of slotFields) if (field !== "chapterTitles") values[field] = slotFill(field);
  for (const field of stackFields) values[field] = null;
  return withSlotValues(board, k, values);
}

export function clearSlot(state: PlannerState, k: number): BoardChange {
  if (k < 0 || k >= slotCount(state)) return null;
  const orphans = orphanTrack(tracksOfState(state));
  const collapsesOrphans =
    orphans !== undefined &&
    state.board.slots[k] !== null &&
    orphans.slotIndices.includes(k) &&
    orphans.slotIndices.filter((i) => state.board.slots[i] !== null).length <= 1;
  const collapsedTracks = collapsesOrphans
    ? collapse(state.collapsedTracks, orphans.chapterIdx)
    : state.collapsedTracks.filter((i) => i !== k);
  return {
    board: emptySlot(state.board, k),
    collapsedTracks,
    records: clearSlotAnchors(state, k),
  };
}

/** The arc records with the active board's anchors at k cleared; nothing moves. */
export function clearSlotAnchors(state: Pick<PlannerState, "board" | "records" | "activeId">, k: number): ProjectRecords {
  const clearK = slotMap(Array.from({ length: slotCount(state) }, (_, i) => (i === k ? null : i)), slotCount(state));
  return remapArcRecords(state.records, state.activeId, clearK);
}

const nullsLike = (cell: readonly unknown[] | null) => (cell ? cell.map(() => null) : null);

/** The values of a copy of slot k: what duplicating a scene carries, everything else empty. */
function duplicateValues(board: BoardState, k: number): SlotValues {
  const copied: readonly BoardStateField[] = [
    "slotNotes", "sceneColors", "scenePurposes", "slotChars", "slotPovChars", "slotLocations", "slotSynopses", "slotModes", "slotActTags",
  ];
  const copiedStack: readonly BoardStateField[] = [
    "stackTitles", "stackNotes", "stackChars", "stackColors", "stackLocations", "stackActTags",
  ];
  const values: SlotValues = {
    slots: copyCard(board.slots[k] as PlacedCard),
    slotTitles: withCopySuffix(board.slotTitles[k]),
  };
  for (const field of copied) values[field] = slotValue(board, field, k);
  values.slotNotes = withFreshBeatId(board.slotNotes[k] ?? null);
  const stack = board.stackSlots[k] ?? null;
  for (const field of stackFields) {
    const cell = stackCell(board, field, k);
    if (field === "stackSlots") values[field] = stack ? stack.map((c) => (c ? copyCard(c as PlacedCard) : null)) : null;
    else if (copiedStack.includes(field)) values[field] = stack ? stack.map((_, j) => cell?.[j] ?? null) : null;
    else values[field] = nullsLike(stack);
  }
  if (stack) values.stackNotes = stack.map((_, j) => withFreshBeatId(board.stackNotes[k]?.[j] ?? null));
  return values;
}

/** A middle step added at `place`; the stack positions list is kept parallel to the steps. */
function appendStep(item: Json, stepField: string, stackField: string, slot: number, stack: number | null): Json {
  const steps = Array.isArray(item[stepField]) ? (item[stepField] as unknown[]) : [];
  const next: Record<string, unknown> = { ...item, [stepField]: [...steps, slot] };
  const stacks = Array.isArray(item[stackField]) ? (item[stackField] as unknown[]) : null;
  if (stacks || stack !== null) next[stackField] = [...(stacks ?? steps.map(() => null)), stack];
  if (Array.isArray(item.stageCardUids)) next.stageCardUids = [...(item.stageCardUids as unknown[]), null];
  return next;
}

const stackOf = (v: unknown) => (Number.isInteger(v) && (v as number) >= 0 ? (v as number) : null);

/** The stack position of the first step of `item` at slot k, among the given slot fields; undefined when none is at k. */
function stepAt(item: Json, k: number, anchors: readonly (readonly [string, string])[], steps: readonly [string, string]): number | null | undefined {
  for (const [slot, stack] of anchors) if (item[slot] === k) return stackOf(item[stack]);
  const list = item[steps[0]];
  if (!Array.isArray(list)) return undefined;
  const n = list.indexOf(k);
  if (n === -1) return undefined;
  return Array.isArray(item[steps[1]]) ? stackOf((item[steps[1]] as unknown[])[n]) : null;
}

/**
 * A question developed at k, or a plant planted, paid off or seen at k, is
 * also developed or seen in the copy, on the copy of the same card.
 */
function anchorCopy(records: ProjectRecords, boardId: string | null, k: number, copy: number): ProjectRecords {
  const copyStep = (item: Json, anchors: readonly (readonly [string, string])[], steps: readonly [string, string]) => {
    if (!belongsToBoard(item, boardId)) return item;
    const stack = stepAt(item, k, anchors, steps);
    return stack === undefined ? item : appendStep(item, steps[0], steps[1], copy, stack);
  };
  return {
    ...records,
    storyQuestions: records.storyQuestions.map((q) => copyStep(q, [], ["stages", "stageStacks"])),
    plantPayoffs: records.plantPayoffs.map((p) =>
      copyStep(p, [["plantedAt", "stackIdx"], ["payoffAt", "payoffStackIdx"]], ["appearances", "appearanceStacks"]),
    ),
  };
}

export function duplicateSlot(state: PlannerState, k: number): BoardChange {
  if (!state.board.slots[k]) return null;
  const next = applySlotMap(state, insertionMap(slotCount(state), k + 1), new Map([[k + 1, duplicateValues(state.board, k)]]));
  return { ...next, records: anchorCopy(next.records, state.activeId, k, k + 1) };
}

// ---------------------------------------------------------------------------
// Cards into slots

function withCardAt(state: PlannerState, k: number, card: TechniqueCard): BoardChange {
  if (k < slotCount(state)) return { board: withSlotValues(state.board, k, { slots: placeCard(card) }) };
  const added = new Map<number, SlotValues>([[k, { slots: placeCard(card) }]]);
  return applySlotMap(state, insertionMap(slotCount(state), k), added);
}

/** The slot `addCardToBoard` puts a card into: the first empty one, or one past the end. */
export function boardPlace(state: PlannerState): number {
  const empty = state.board.slots.findIndex((slot) => slot === null);
  return empty === -1 ? slotCount(state) : empty;
}

export function addCardToBoard(state: PlannerState, card: TechniqueCard): BoardChange {
  return withCardAt(state, boardPlace(state), card);
}

/**
 * The slot `addCardToActiveTrack` puts a card into: the first empty slot of
 * the active track past its title slot, or a new slot at the end of a full
 * track; the board's place when no track is active.
 */
export function activeTrackPlace(state: PlannerState): { slot: number; newSlot: boolean } {
  const track = state.activeTrackIdx === null ? undefined : tracksOfState(state)[state.activeTrackIdx];
  if (!track) return { slot: boardPlace(state), newSlot: false };
  const empty = track.slotIndices.find((i) => i !== track.chapterIdx && state.board.slots[i] === null);
  return empty !== undefined ? { slot: empty, newSlot: false } : { slot: track.slotIndices[track.slotIndices.length - 1] + 1, newSlot: true };
}

export function addCardToActiveTrack(state: PlannerState, card: TechniqueCard): BoardChange {
  const { slot, newSlot } = activeTrackPlace(state);
  if (!newSlot) return withCardAt(state, slot, card);
  return applySlotMap(state, insertionMap(slotCount(state), slot), new Map([[slot, { slots: placeCard(card) }]]));
}

export const swtOf = (card: TechniqueCard) => ({ s: card.pacingDelta ?? null, w: card.cognitiveLoad ?? null, t: card.powerSuspense ?? null });

/** A new slot at the end of the board, in the "Chapter Draft" track, tagged with the chapter. */
export function addCardToChapter(state: PlannerState, card: TechniqueCard, chapter: string, position?: number): BoardChange {
  const k = slotCount(state);
  const titled = tracksOfState(state).filter((t) => t.title !== null);
  const extendsDraft = titled.length > 0 && titled[titled.length - 1].title === chapterDraftTrackTitle;
  const hasSwt = card.pacingDelta != null || card.cognitiveLoad != null || card.powerSuspense != null;
  const values: SlotValues = {
    slots: placeCard(card),
    chapterTitles: extendsDraft ? null : chapterDraftTrackTitle,
    slotChapterTags: chapter,
    slotSwt: hasSwt ? swtOf(card) : null,
  };
  const next = applySlotMap(state, insertionMap(k, k), new Map([[k, values]]));
  const board = next.board!;
  // Chapter names are the writer's text: only the map's own entry is the chapter's order.
  const current = Object.hasOwn(board.chapterSlotOrder, chapter)
    ? board.chapterSlotOrder[chapter]
    : board.slotChapterTags.flatMap((tag, i) => (tag === chapter && i !== k ? [i] : []));
  const order = [...current];
  order.splice(position === undefined ? order.length : Math.max(0, Math.min(position, order.length)), 0, k);
  return {
    ...next,
    board: {
      ...board,
      chapterSlotOrder: { ...board.chapterSlotOrder, [chapter]: order },
      chapterOrder: board.chapterOrder.includes(chapter) ? board.chapterOrder : [...board.chapterOrder, chapter],
    },
  };
}

/** The card in slot k, with its Speed, Demand and Tension kept as the slot's override so edits survive reloads. */
export function setSlotCard(state: PlannerState, k: number, card: TechniqueCard | null): BoardChange {
  if (k < 0) return null;
  const values: SlotValues = card ? { slots: placeCard(card), slotSwt: swtOf(card) } : { slots: null, slotSwt: null };
  return { board: withSlotValues(state.board, k, values) };
}

// ---------------------------------------------------------------------------
// Text and state setters

export function setSlotNote(state: PlannerState, k: number, text: string | null): BoardChange {
  return k < 0 ? null : { board: withSlotValues(state.board, k, { slotNotes: textOrNull(text) }) };
}

export function setSlotTitleOnly(state: PlannerState, k: number, title: string | null): BoardChange {
  return k < 0 ? null : { board: withSlotValues(state.board, k, { slotTitles: textOrNull(title) }) };
}

/** The slot's title; stacked cards that had no title or the slot's old one take the new one too. */
export function setSlotTitle(state: PlannerState, k: number, title: string | null): BoardChange {
  if (k < 0) return null;
  const old = state.board.slotTitles[k] ?? null;
  const next = textOrNull(title);
  const values: SlotValues = { slotTitles: next };
  const titles = stackCell(state.board, "stackTitles", k);
  const stack = state.board.stackSlots[k];
  if (stack) values.stackTitles = stack.map((_, j) => (titles?.[j] == null || titles[j] === old ? next : titles[j]));
  return { board: withSlotValues(state.board, k, values) };
}

export function setSlotStatus(state: PlannerState, k: number, status: string | null): BoardChange {
  return k < 0 ? null : { board: withSlotValues(state.board, k, { statuses: status || null }) };
}

/** The slot's motivations; each character's profile gains the entries whose ids it lacks. */
export function setSlotMotivations(state: PlannerState, k: number, motivations: MotivationsByCharacter): BoardChange {
  if (k < 0) return null;
  const board = withSlotValues(state.board, k, { slotCharMotivations: motivations });
  let profiles: { readonly [name: string]: unknown } = state.records.charProfiles;
  let appended = false;
  for (const [name, entries] of Object.entries(motivations)) {
    const stored = own(profiles, name);
    const current = Array.isArray(stored) ? (stored as Json[]) : [];
    const ids = new Set(current.map((e) => e?.id));
    const fresh = (entries as Json[]).filter((e) => e && !ids.has(e.id));
    if (fresh.length === 0) continue;
    profiles = withOwn(profiles, name, [...current, ...fresh]);
    appended = true;
  }
  return appended ? { board, records: { ...state.records, charProfiles: profiles as ProjectRecords["charProfiles"] } } : { board };
}
