// The lanes the Develop board draws, derived from the page state: the
// tracks in drawing order with their letters, the "Orphan Scenes" track, and
// whether the board has tracks at all.

import { displayModel } from "./displayModel";
import { orderedTracks } from "./trackOrder";
import { chapterGroups, isOrphanScenesTrack, type TrackGroup } from "./tracks";
import type { PlannerState } from "../model/plannerStore";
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

export function boardLanes(state: Pick<PlannerState, "board" | "collapsedTracks" | "trackOrder">): BoardLanes {
  const { length } = displayModel(state.board);
  const groups = chapterGroups(state.board.chapterTitles, length, state.collapsedTracks);
  const ordered = orderedTracks(groups, state.trackOrder);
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
