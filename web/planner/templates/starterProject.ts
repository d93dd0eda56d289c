// The boards a starter opens as: one board (or one per track) whose slots
// all hold the Blank Scene Card, with the starter's acts, named slots and
// their chapters, and a last slot on "Orphan Scenes".

import { createBoard, type Board, type WritingStyle } from "../records/boardRecord";
import { blankSceneCardId } from "../records/cardIdentity";
import type { ProjectKindId, ProjectStarter, StarterTrack } from "./projectStarters";

export interface StarterProject {
  boards: Board[];
  /** Each chapter of a named slot, to the act it stands in. */
  chapterActMap: Record<string, string>;
}

const styles: Partial<Record<ProjectKindId, WritingStyle>> = { fiction: "book", series: "book", scriptwriting: "script" };

/** The index of the act that slot `i` stands in: one act more for every marker at or before it. */
const actOf = (markers: readonly number[], i: number) => markers.filter((m) => m <= i).length;

function starterBoard(track: StarterTrack, style: WritingStyle | null, chapterActMap: Record<string, string>): Board {
  const n = track.slotCount;
  const board = createBoard(track.name, n);
  const titles = Array.from({ length: n }, (_, i) => track.slotTitles?.[i] ?? null);
  const labels = track.actLabels.length > 0 ? track.actLabels : null;
  const built: Board = {
    ...board,
    slotIds: Array.from({ length: n }, () => blankSceneCardId),
    titles,
    actMarkers: [...track.actMarkers],
    actLabels: labels ? [...labels] : null,
    writingStyle: style,
  };
  if (labels) {
    const actLabel = (i: number) => labels[actOf(track.actMarkers, i)] ?? null;
    built.slotActTags = Array.from({ length: n }, (_, i) => actLabel(i));
    built.actZones = [...labels];
    if (titles.some((title) => title !== null)) {
      const chapters = titles.map((title, i) => title ?? `Scene ${i + 1}`);
      built.slotChapterTags = chapters;
      built.chapterOrder = [...new Set(chapters)];
      chapters.forEach((chapter, i) => {
        const act = actLabel(i);
        if (act !== null && !Object.hasOwn(chapterActMap, chapter)) chapterActMap[chapter] = act;
      });
    }
  }
  return withOrphanSlot(built);
}

/** One more slot holding the Blank Scene Card, as the "Orphan Scenes" track, without act or chapter. */
function withOrphanSlot(board: Board): Board {
  const add = <T,>(list: readonly T[] | null | undefined, value: T) => (list ? [...list, value] : list);
  return {
    ...board,
    slotIds: [...(board.slotIds ?? []), blankSceneCardId],
    notes: add(board.notes, null),
    titles: add(board.titles, null),
    statuses: add(board.statuses, null),
    slotStacks: add(board.slotStacks, null),
    stackTitles: add(board.stackTitles, null),
    stackNotes: add(board.stackNotes, null),
    stackStatuses: add(board.stackStatuses, null),
    slotActTags: add(board.slotActTags, null),
    slotChapterTags: add(board.slotChapterTags, null),
    chapterTitles: [...(board.chapterTitles ?? []), "Orphan Scenes"],
  };
}

export function starterProject(starter: ProjectStarter): StarterProject {
  const style = styles[starter.category] ?? null;
  const chapterActMap: Record<string, string> = {};
  const tracks: readonly StarterTrack[] = starter.tracks ?? [{ ...starter, name: "Board" }];
  return { boards: tracks.map((track) => starterBoard(track, style, chapterActMap)), chapterActMap };
}
