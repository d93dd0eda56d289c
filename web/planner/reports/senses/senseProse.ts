// The prose whose sensory words the reports count: a row's slot note and its
// stacked notes, as text. The planner hands it to the counter ahead of the
// reports, so this stays apart from the reports' model, which loads with them.

import type { BoardState } from "../../records/boardSchema";
import { htmlToText } from "../../text/noteText";
import { buildSceneRows, type GuideCurve, type SceneRow } from "../sceneRows";
import type { SenseCounter } from "./senseCounter";

/** A row's prose: the slot's note and its stacked notes. */
export function rowProse(board: BoardState, row: SceneRow): string {
  return [board.slotNotes[row.i], ...(board.stackNotes[row.i] ?? [])].map((note) => htmlToText(note)).filter(Boolean).join(" ");
}

/**
 * Hands the counter the prose of the board's rows, so that the reports,
 * opened later on the same prose, find the counter's work done.
 */
export function countSensesAhead(board: BoardState, guideCurve: GuideCurve, counter: SenseCounter): void {
  counter.count(
    buildSceneRows(board, guideCurve).map((row) => rowProse(board, row)),
    () => {},
  );
}
