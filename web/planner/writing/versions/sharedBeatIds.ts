import { extractBeatId } from "../beatId";

interface BoardNotes {
  slotNotes: readonly (string | null | undefined)[];
  stackNotes: readonly (readonly (string | null | undefined)[] | null | undefined)[];
}

/**
 * Whether a note of the board other than the one at (slot, stack) carries the
 * beat id: a duplicated card copies its note with the marker, and two beats
 * must never share one history.
 */
export function beatIdUsedElsewhere(board: BoardNotes, beatId: string, slot: number, stack: number): boolean {
  const carries = (note: string | null | undefined) => !!note && extractBeatId(note) === beatId;
  if (board.slotNotes.some((note, at) => (at !== slot || stack >= 0) && carries(note))) return true;
  return board.stackNotes.some((notes, at) => (notes ?? []).some((note, j) => (at !== slot || j !== stack) && carries(note)));
}
