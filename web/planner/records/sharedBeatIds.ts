import { extractBeatId, newBeatId, withBeatId } from "./beatId";

type Note = string | null | undefined;

interface BoardNotes {
  slotNotes: readonly Note[];
  stackNotes: readonly (readonly Note[] | null | undefined)[];
}

/**
 * Whether a note of the board other than the one at (slot, stack) carries the
 * beat id: a duplicated card copies its note with the marker, and two beats
 * must never share one history.
 */
export function beatIdUsedElsewhere(board: BoardNotes, beatId: string, slot: number, stack: number): boolean {
  const carries = (note: Note) => !!note && extractBeatId(note) === beatId;
  if (board.slotNotes.some((note, at) => (at !== slot || stack >= 0) && carries(note))) return true;
  return board.stackNotes.some((notes, at) => (notes ?? []).some((note, j) => (at !== slot || j !== stack) && carries(note)));
}

/**
 * The beat id a note is opened under: its own, or, when another note carries
 * it too (a duplicated card), a new one whose versions start as a copy of it.
 */
export function openingBeatId(note: Note, taken: (beatId: string) => boolean): { beatId: string; copyFrom?: string } {
  const marked = extractBeatId(note);
  if (marked && taken(marked)) return { beatId: newBeatId(), copyFrom: marked };
  return { beatId: marked ?? newBeatId() };
}

/** A copied note as its copy keeps it: with a beat id of its own in place of its source's; a note without one unchanged. */
export function withFreshBeatId<T extends Note>(note: T): T | string {
  return note && extractBeatId(note) ? withBeatId(note, newBeatId()) : note;
}

/** The (source, copy) beat id pairs of notes copied place by place, for the copies' versions to start from their sources'. */
export function copiedBeatIds(sources: readonly Note[], copies: readonly Note[]): [string, string][] {
  const pairs: [string, string][] = [];
  sources.forEach((note, at) => {
    const from = extractBeatId(note);
    const to = extractBeatId(copies[at]);
    if (from && to && from !== to) pairs.push([from, to]);
  });
  return pairs;
}
