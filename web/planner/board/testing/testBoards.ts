// Small boards for the board engine's tests, built through the board schema
// so that every array has its real shape and every card its uid.

import type { Board } from "../../records/boardRecord";
import { boardStateFromRecord, type BoardState } from "../../records/boardSchema";

/** A board state from a partial stored record; `slotIds` gives the slot count. */
export function boardState(board: Partial<Board> & Pick<Board, "slotIds">): BoardState {
  return boardStateFromRecord({ id: "board-a", name: "Board", ...board });
}

/** The uid of the card at a place; fails the test when the place is empty. */
export function uidOf(state: BoardState, slot: number, stack: number | null = null): string {
  const card = stack === null ? state.slots[slot] : state.stackSlots[slot]?.[stack];
  if (!card) throw new Error(`no card at ${slot}/${stack}`);
  return card.uid;
}

/** The state with its card arrays replaced, as a board operation leaves them. */
export function withCards(
  state: BoardState,
  slots: BoardState["slots"],
  stackSlots: BoardState["stackSlots"] = state.stackSlots,
): BoardState {
  return { ...state, slots, stackSlots };
}
