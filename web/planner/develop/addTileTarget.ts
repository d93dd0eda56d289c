// Where a lane's add tile puts its new slot: a titled track grows at its end;
// the untitled leading group gains a slot where the next group starts, or at
// the end of the board.

import type { TrackSpan } from "../board/tracks";

export type AddTileTarget = { kind: "append"; trackIndex: number } | { kind: "insert"; slot: number };

/** `groups` are the board's tracks in board order; `group` is one of them. */
export function addTileTarget(group: TrackSpan, groups: readonly TrackSpan[], boardLength: number): AddTileTarget {
  const index = groups.indexOf(group);
  if (group.chapterIdx !== null) return { kind: "append", trackIndex: index };
  const next = groups[index + 1];
  return { kind: "insert", slot: next ? next.slotIndices[0] : boardLength };
}
