// Edits of single slot values that no board operation owns (synopsis,
// colour, characters, place, chapter and act tags, word target, photo, mode):
// each writes its one field of the slot in one state update.

import { stackCell, stackLength, withSlotValues } from "./boardValues";
import { withStackCells } from "./indexMap";
import type { BoardStateField } from "../records/boardSchema";
import type { PlannerStoreHandle } from "../store/plannerStore";

export function setSlotField(store: PlannerStoreHandle, field: BoardStateField, k: number, value: unknown): void {
  const { board } = store.get();
  if ((board[field] as readonly unknown[])[k] === value) return;
  store.set({ board: withSlotValues(board, k, { [field]: value }) });
}

/** Empty text is stored as null. */
export const textValue = (text: string | null | undefined) => (text ? text : null);

/** Writes fields of the stacked card at (k, j) in one state update; a place outside the stack changes nothing. */
export function setStackFields(store: PlannerStoreHandle, k: number, j: number, values: Partial<Record<BoardStateField, unknown>>): void {
  const { board } = store.get();
  const length = stackLength(board, k);
  if (j < 0 || j >= length) return;
  store.set({
    board: withStackCells(board, k, (field) => {
      const cell = stackCell(board, field, k);
      if (!(field in values)) return cell;
      const next = Array.from({ length }, (_, p): unknown => cell?.[p] ?? null);
      next[j] = values[field];
      return next;
    }),
  });
}
