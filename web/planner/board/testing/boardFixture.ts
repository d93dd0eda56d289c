// Page states built from stored boards, for the operation tests.

import type { Board } from "../../records/boardRecord";
import { displayLength } from "../displayModel";
import { insertSlots } from "../slotOperations";
import { spareSlotFix } from "../spareSlots";
import { trackSpans } from "../tracks";
import { boardStateFromRecord } from "../../records/boardSchema";
import { initialPlannerState, type PlannerState } from "../../store/plannerStore";
import type { ProjectRecords } from "../../records/projectRecords";

export function stateOf(board: Partial<Board>, records: Partial<ProjectRecords> = {}, extra: Partial<PlannerState> = {}): PlannerState {
  const initial = initialPlannerState();
  const record: Board = { id: "b1", name: "Board", slotIds: [], ...board };
  return {
    ...initial,
    activeId: record.id,
    planners: [record],
    board: boardStateFromRecord(record),
    records: { ...initial.records, ...records },
    ...extra,
  };
}

/** The card ids of the slots, null for empty ones. */
export const slotIds = (state: Pick<PlannerState, "board">) => state.board.slots.map((card) => card?.id ?? null);

export const stackIds = (state: Pick<PlannerState, "board">, k: number) =>
  state.board.stackSlots[k]?.map((card) => card?.id ?? null) ?? null;

/** The state after a change; fails the test when the operation did nothing. */
export function after(state: PlannerState, change: Partial<PlannerState> | null): PlannerState {
  if (change === null) throw new Error("the operation changed nothing");
  return { ...state, ...change };
}

/** The state with the spare slots the board's upkeep gives a board once it is shown. */
export function withSpareSlots(state: PlannerState): PlannerState {
  const fix = spareSlotFix(state.board.slots, trackSpans(state.board.chapterTitles, displayLength(state.board)), { hydrated: true, dragging: false });
  return fix ? after(state, insertSlots(state, fix.insertAt)) : state;
}
