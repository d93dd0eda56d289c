import type { BoardState } from "../records/boardSchema";

/** The File menu offers "Export…" once the active board has a card or a titled slot. */
export function boardExportable(board: Pick<BoardState, "slots" | "slotTitles">): boolean {
  return board.slots.some((card) => card !== null) || board.slotTitles.some((title) => !!title && title.trim() !== "");
}
