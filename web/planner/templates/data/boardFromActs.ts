// Example boards written as acts of scenes: each scene with its note, beat
// description and stacked beats, turned into the board's parallel arrays.

import type { Board } from "../../records/boardRecord";

interface ExampleBeat {
  title: string;
  note: string;
  chars?: readonly string[];
}

interface ExampleScene {
  title: string;
  note: string;
  /** What the scene does in the story's design; the slot's beat description. */
  beat: string;
  /** The story wave's guide value, 0 (top) to 1. */
  guide: number;
  chars?: readonly string[];
  place?: string;
  chapter?: string;
  date?: string;
  status?: string;
  stack?: readonly ExampleBeat[];
}

export interface ExampleAct {
  label: string;
  scenes: readonly ExampleScene[];
}

/** One board from its acts, in one track of the given title. */
export function boardFromActs(id: string, name: string, acts: readonly ExampleAct[], track = "Track 1"): Board {
  const scenes = acts.flatMap((act) => act.scenes.map((scene) => ({ scene, act: act.label })));
  const starts = acts.map((_, a) => acts.slice(0, a).reduce((n, act) => n + act.scenes.length, 0));
  const stackOf = <T>(pick: (beat: ExampleBeat) => T) => scenes.map(({ scene }) => (scene.stack ? scene.stack.map(pick) : null));
  const chapters = scenes.map(({ scene }) => scene.chapter ?? null);
  const board: Board = {
    id,
    name,
    slotIds: scenes.map(() => -1),
    chapterTitles: scenes.map((_, i) => (i === 0 ? track : null)),
    actMarkers: starts.slice(1),
    actLabels: acts.map((act) => act.label),
    actZones: acts.map((act) => act.label),
    slotActTags: scenes.map(({ act }) => act),
    titles: scenes.map(({ scene }) => scene.title),
    notes: scenes.map(({ scene }) => scene.note),
    beatDescs: scenes.map(({ scene }) => scene.beat),
    statuses: scenes.map(({ scene }) => scene.status ?? "Done"),
    sceneChars: scenes.map(({ scene }) => scene.chars ?? null),
    slotLocations: scenes.map(({ scene }) => scene.place ?? null),
    slotDates: scenes.map(({ scene }) => scene.date ?? null),
    guideCurve: scenes.map(({ scene }) => scene.guide),
    slotStacks: stackOf(() => -1),
    stackTitles: stackOf((beat) => beat.title),
    stackNotes: stackOf((beat) => beat.note),
    stackStatuses: stackOf(() => "Done"),
    stackChars: stackOf((beat) => beat.chars ?? null),
  };
  if (chapters.some((c) => c !== null)) {
    board.slotChapterTags = chapters;
    board.chapterOrder = [...new Set(chapters.filter((c): c is string => c !== null))];
  }
  return board;
}
