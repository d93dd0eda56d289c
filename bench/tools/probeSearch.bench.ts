// Run: cd web && npx vitest bench --run --config ../bench/tools/vitest.config.mjs probeSearch
//
// Probe on a large project: 20 boards of 100 scenes (2,000 slots) with
// 1,000,000 words of formatted notes. One keystroke is the search of every
// board for the query as typed, a word found in nearly every note and a word
// found in one. Notes are read as text through the note-text memo, so a
// keystroke converts no note again.
//
// Recorded on the shared 8-core build machine under load (jsdom, Node 20):
//   a common word (2,000 results): mean 28 ms, p99 44 ms
//   a rare word (1 result): mean 6.6 ms, p99 12.9 ms

import { bench, describe } from "vitest";
import type { Board } from "../../web/planner/records/boardRecord";
import { boardSearchView, searchScenes } from "../../web/planner/tools/probeSearch";

const boards = 20;
const slotsPerBoard = 100;
const wordsPerNote = 500;

const note = (seed: number) =>
  `<p>${Array.from({ length: wordsPerNote }, (_, w) => (w % 40 === 0 ? "the" : `word${(seed * 13 + w * 7) % 997}`)).join(" ")}</p>`;

const project: Board[] = Array.from({ length: boards }, (_, b) => ({
  id: `board-${b}`,
  name: `Thread ${b + 1}`,
  slotIds: Array.from({ length: slotsPerBoard }, () => -1),
  chapterTitles: Array.from({ length: slotsPerBoard }, (_, i) => (i % 25 === 0 ? `Track ${i / 25 + 1}` : null)),
  titles: Array.from({ length: slotsPerBoard }, (_, i) => `Scene ${b}-${i}`),
  notes: Array.from({ length: slotsPerBoard }, (_, i) => (b === 7 && i === 42 ? `${note(i)}<p>zephyrine</p>` : note(b * slotsPerBoard + i))),
}));
const views = project.map(boardSearchView);

describe(`Probe over ${boards * slotsPerBoard} slots and ${boards * slotsPerBoard * wordsPerNote} words`, () => {
  bench("a common word", () => {
    searchScenes(views, [], "the");
  });
  bench("a rare word", () => {
    searchScenes(views, [], "zephyrine");
  });
});
