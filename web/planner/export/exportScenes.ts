// The scene records every board export is built from: the active board from
// the page's display arrays, every other board from its stored record, with
// cards looked up in the card cache.

import { displayModel, fitToLength } from "../board/displayModel";
import type { Board } from "../model/boardRecord";
import { boardStateFromRecord, type BoardState } from "../model/boardSchema";
import type { CardId, PlacedCard } from "../model/cardIdentity";
import type { TechniqueCard } from "../model/cardRecord";
import { boardsForSave } from "../model/persistence";
import { isUnloadedCard, resolvePlacedCard } from "../model/placedCards";
import type { PlannerState } from "../model/plannerStore";

export interface ScenePurpose {
  goal: string;
  conflict: string;
  outcome: string;
}

export interface Motivation {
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

/** One scene per displayed slot of the board. A stacked card whose record is missing keeps its title and note. */
export function boardScenes(board: BoardState, lookup: Lookup): ExportScene[] {
  const model = displayModel(board);
  const fit = <T>(array: readonly T[]) => fitToLength(array, model.length);
  const [purposes, chars, motivations, slotSwt, stackSwt, stackStatuses] = [
    fit(board.scenePurposes), fit(board.slotChars), fit(board.slotCharMotivations), fit(board.slotSwt), fit(board.stackSwt), fit(board.stackStatuses),
  ];
  return Array.from({ length: model.length }, (_, index) => {
    const stackCards = model.displayStackSlots[index] ?? [];
    return {
      index,
      slot: cardOf(model.displaySlots[index], lookup, slotSwt[index]),
      title: text(model.displaySlotTitles[index]),
      note: text(model.displaySlotNotes[index]),
      status: text(model.displayStatuses[index]),
      location: text(model.displaySlotLocations[index]),
      chars: names(chars[index]),
      purpose: purposeOf(purposes[index]),
      charMotivations: motivationsOf(motivations[index]),
      stacks: stackCards.map((placed, j) => ({
        slot: cardOf(placed, lookup, (stackSwt[index] as readonly unknown[] | null)?.[j]),
        title: text(model.displayStackTitles[index]?.[j]),
        note: text(model.displayStackNotes[index]?.[j]),
        status: text((stackStatuses[index] as readonly unknown[] | null)?.[j]),
        location: text(model.displayStackLocations[index]?.[j]),
        chars: names(model.displayStackChars[index]?.[j]),
      })),
    };
  });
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

/** The active board as the page shows it. */
export function activeThread(state: PlannerState, lookup: Lookup): ExportThread {
  const record = state.planners.find((planner) => planner.id === state.activeId);
  return threadOf(record?.name ?? "", state.board, lookup);
}

/** Every board in the project's order; the active one from the page state, the others from their records. */
export function allThreads(state: PlannerState, lookup: Lookup): ExportThread[] {
  return boardsForSave(state).map((record: Board) =>
    record.id === state.activeId ? activeThread(state, lookup) : threadOf(record.name, boardStateFromRecord(record), lookup),
  );
}
