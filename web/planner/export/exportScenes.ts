// The scene records every board export is built from: the story of each board
// (the board without its editing room), the active one from the page state,
// every other from its stored record, with cards looked up in the card cache.

import { fitToLength } from "../board/displayModel";
import { storyBoardState, storyOf } from "../board/storySlots";
import { mapLegacyStage } from "../records/codecs/writingStages";
import type { Board } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { CardId, PlacedCard } from "../records/cardIdentity";
import type { TechniqueCard } from "../records/cardRecord";
import { boardsForSave } from "../store/persistence";
import { isUnloadedCard, resolvePlacedCard } from "../records/placedCards";
import type { PlannerState } from "../store/plannerStore";

interface ScenePurpose {
  goal: string;
  conflict: string;
  outcome: string;
}

interface Motivation {
  type: string;
  text: string;
}

export interface ExportStackedCard {
  slot: TechniqueCard | null;
  title: string;
  note: string;
  status: string;
  location: string;
  chars: string[];
}

export interface ExportScene {
  index: number;
  slot: TechniqueCard | null;
  title: string;
  note: string;
  status: string;
  location: string;
  chars: string[];
  purpose: ScenePurpose;
  charMotivations: Record<string, Motivation[]>;
  stacks: ExportStackedCard[];
}

export interface ExportThread {
  name: string;
  notes: string;
  scenes: ExportScene[];
  actMarkers: number[];
  actLabels: string[] | null;
}

type Lookup = (id: CardId) => TechniqueCard | undefined;

const text = (value: unknown) => (typeof value === "string" ? value : "");
const names = (value: unknown) => (Array.isArray(value) ? value.filter((name): name is string => typeof name === "string" && name !== "") : []);

function purposeOf(value: unknown): ScenePurpose {
  const stored = (typeof value === "object" && value !== null ? value : {}) as Record<string, unknown>;
  return { goal: text(stored.goal), conflict: text(stored.conflict), outcome: text(stored.outcome) };
}

function motivationsOf(value: unknown): Record<string, Motivation[]> {
  if (typeof value !== "object" || value === null) return {};
  const read = ([name, entries]: [string, unknown]): [string, Motivation[]] => [
    name,
    (Array.isArray(entries) ? entries : [])
      .filter((entry): entry is Record<string, unknown> => typeof entry === "object" && entry !== null)
      .map((entry) => ({ type: text(entry.type), text: text(entry.text) }))
      .filter((entry) => entry.text.trim() !== ""),
  ];
  return Object.fromEntries(Object.entries(value).map(read).filter(([, entries]) => entries.length > 0));
}

function cardOf(placed: PlacedCard | null, lookup: Lookup, swt: unknown): TechniqueCard | null {
  const card = resolvePlacedCard(placed, lookup, (swt ?? null) as never);
  return card === null || isUnloadedCard(card) ? null : card;
}

type Cells = readonly (readonly unknown[] | null)[];

/** One scene per slot of the board's story. A stacked card whose record is missing keeps its title and note. */
function boardScenes(board: BoardState, lookup: Lookup): ExportScene[] {
  const length = board.slots.length;
  const fit = <T>(array: readonly T[]) => fitToLength(array, length);
  const [purposes, chars, motivations, slotSwt, titles, notes, statuses, locations] = [
    fit(board.scenePurposes), fit(board.slotChars), fit(board.slotCharMotivations), fit(board.slotSwt),
    fit(board.slotTitles), fit(board.slotNotes), fit(board.statuses), fit(board.slotLocations),
  ];
  const [stackSwt, stackStatuses, stackTitles, stackNotes, stackLocations, stackChars] = [
    board.stackSwt, board.stackStatuses, board.stackTitles, board.stackNotes, board.stackLocations, board.stackChars,
  ].map((cells) => fit(cells as Cells));
  const cell = (cells: Cells, index: number, j: number) => cells[index]?.[j];
  return Array.from({ length }, (_, index) => ({
    index,
    slot: cardOf(board.slots[index] ?? null, lookup, slotSwt[index]),
    title: text(titles[index]),
    note: text(notes[index]),
    status: text(mapLegacyStage(statuses[index] ?? null)),
    location: text(locations[index]),
    chars: names(chars[index]),
    purpose: purposeOf(purposes[index]),
    charMotivations: motivationsOf(motivations[index]),
    stacks: (board.stackSlots[index] ?? []).map((placed, j) => ({
      slot: cardOf(placed, lookup, cell(stackSwt, index, j)),
      title: text(cell(stackTitles, index, j)),
      note: text(cell(stackNotes, index, j)),
      status: text(mapLegacyStage((cell(stackStatuses, index, j) as string | null | undefined) ?? null)),
      location: text(cell(stackLocations, index, j)),
      chars: names(cell(stackChars, index, j)),
    })),
  }));
}

function threadOf(name: string, board: BoardState, lookup: Lookup): ExportThread {
  return {
    name,
    notes: board.plannerNotes ?? "",
    scenes: boardScenes(board, lookup),
    actMarkers: [...board.actMarkers],
    actLabels: board.actLabels ? [...board.actLabels] : null,
  };
}

/** The active board's story. */
export function activeThread(state: PlannerState, lookup: Lookup): ExportThread {
  const record = state.planners.find((planner) => planner.id === state.activeId);
  return threadOf(record?.name ?? "", storyOf(state).board, lookup);
}

/** Every board's story in the project's order; the active one from the page state, the others from their records. */
export function allThreads(state: PlannerState, lookup: Lookup): ExportThread[] {
  return boardsForSave(state).map((record: Board) =>
    record.id === state.activeId ? activeThread(state, lookup) : threadOf(record.name, storyBoardState(record, state.records), lookup),
  );
}
