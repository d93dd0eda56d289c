// The lanes the Develop board draws, derived from the page state: the
// tracks in drawing order with their letters, the "Orphan Scenes" track, and
// whether the board has tracks at all.

import { displayModel } from "./displayModel";
import { lastAnswer } from "./lastAnswer";
import { orderedTracks } from "./trackOrder";
import { chapterGroups, isOrphanScenesTrack, type TrackGroup } from "./tracks";
import type { PlannerState } from "../store/plannerStore";
import { boardHasTracks, trackLetters } from "./sceneLabels";

export interface BoardLanes {
  length: number;
  /** The tracks in board order; `activeTrackIdx` and the add tiles count in it. */
  groups: readonly TrackGroup[];
  /** Every track in drawing order. */
  ordered: readonly TrackGroup[];
  /** The lanes in drawing order, "Orphan Scenes" left out. */
  lanes: readonly TrackGroup[];
  orphan: TrackGroup | undefined;
  letters: ReadonlyMap<TrackGroup, string>;
  hasTracks: boolean;
}

// An edit that moves no slot and renames no track gets the same lanes, and the board and the wave share one
// working-out.
const lastLanes = lastAnswer<BoardLanes>();

export function boardLanes(state: Pick<PlannerState, "board" | "collapsedTracks" | "trackOrder">): BoardLanes {
  const { length } = displayModel(state.board);
  const { chapterTitles } = state.board;
  const { collapsedTracks, trackOrder } = state;
  return lastLanes([chapterTitles, length, collapsedTracks, trackOrder], () => lanesOf(chapterTitles, length, collapsedTracks, trackOrder));
}

function lanesOf(
  chapterTitles: PlannerState["board"]["chapterTitles"],
  length: number,
  collapsedTracks: PlannerState["collapsedTracks"],
  trackOrder: PlannerState["trackOrder"],
): BoardLanes {
  const groups = chapterGroups(chapterTitles, length, collapsedTracks);
  const ordered = orderedTracks(groups, trackOrder);
  return {
    length,
    groups,
    ordered,
    lanes: ordered.filter((group) => !isOrphanScenesTrack(group)),
    orphan: groups.find(isOrphanScenesTrack),
    letters: trackLetters(ordered),
    hasTracks: boardHasTracks(groups),
  };
}

/** The title a lane header shows. */
export const laneTitle = (group: TrackGroup) => group.title ?? "Track 1";

/** The key under which a track's collapsed state is kept. */
export const collapseKey = (group: TrackGroup) => group.chapterIdx ?? -1;
