// Run: cd web && npx vitest bench --run --config ../bench/exports/vitest.config.mjs exports
//
// The exports on a large project: 20 boards of 100 slots (2,000 slots) with
// 1,000,000 words of formatted notes, a technique card on every slot and two
// characters per scene. Each run builds the scenes from the page state and
// writes the whole document; the sizes are printed once.
//
// Recorded on the shared 8-core build machine under load (jsdom, Node 20):
//   all-boards plain text: mean 395 ms, p99 523 ms, 8,308 KB
//   all-boards OPML: mean 602 ms, p99 910 ms, 8,083 KB
//   Markdown bible of the active board, zipped: mean 31 ms, p99 61 ms, 10 KB
//   wave picture of the active board: mean 6.9 ms, p99 50 ms, 98 KB

import { bench, describe } from "vitest";
import { stateOf } from "../../web/planner/board/testing/boardFixture";
import type { Board } from "../../web/planner/records/boardRecord";
import type { TechniqueCard } from "../../web/planner/records/cardRecord";
import { bibleDataOf, offeredSections } from "../../web/planner/export/bibleData";
import { waveSvg } from "../../web/planner/export/boardSvg";
import { activeThread, allThreads } from "../../web/planner/export/exportScenes";
import { markdownBibleFiles } from "../../web/planner/export/markdownBible";
import { projectOpml, projectText } from "../../web/planner/export/textExports";
import { zipArchive } from "../../web/planner/export/zipArchive";

const boards = 20;
const slotsPerBoard = 100;
const wordsPerNote = 500;

const note = (b: number, s: number) => `<p>${Array.from({ length: wordsPerNote }, (_, w) => `word${(b * 7 + s * 13 + w) % 997}`).join(" ")}</p>`;

const project: Board[] = Array.from({ length: boards }, (_, b) => ({
  id: `board-${b}`,
  name: `Board ${b + 1}`,
  slotIds: Array.from({ length: slotsPerBoard }, (_, s) => (s % 3) + 1),
  chapterTitles: Array.from({ length: slotsPerBoard }, (_, s) => (s % 20 === 0 ? `Track ${s / 20 + 1}` : null)),
  titles: Array.from({ length: slotsPerBoard }, (_, s) => `Scene ${s + 1}`),
  notes: Array.from({ length: slotsPerBoard }, (_, s) => note(b, s)),
  sceneChars: Array.from({ length: slotsPerBoard }, () => ["Ann", "Ben"]),
  actMarkers: [33, 66],
}));

const cards = new Map<number, TechniqueCard>(
  [1, 2, 3].map((id) => [id, { id, name: `Card ${id}`, techniqueNumber: `T${id}`, categoryName: "Suspense", lensColor: "#5b6abf", pacingDelta: "Static", cognitiveLoad: "Medium", powerSuspense: id + 1, definition: "" }]),
);
const lookup = (id: number) => cards.get(id);
const state = { ...stateOf(project[0]), planners: project };
const all = { sections: offeredSections(bibleDataOf(state)), charFilter: [], locationFilter: [] };

const kb = (text: string | Uint8Array) => `${Math.round((typeof text === "string" ? new TextEncoder().encode(text).length : text.length) / 1024)} KB`;
console.log(
  "sizes:",
  `text ${kb(projectText(allThreads(state, lookup), "1 May 2026"))},`,
  `OPML ${kb(projectOpml(allThreads(state, lookup)))},`,
  `Markdown bible ${kb(zipArchive(markdownBibleFiles(bibleDataOf(state), all)))},`,
  `wave SVG ${kb(waveSvg(activeThread(state, lookup).scenes, [33, 66], null))}`,
);

describe(`exports of ${boards * slotsPerBoard} slots and ${boards * slotsPerBoard * wordsPerNote} words`, () => {
  bench("all-boards plain text", () => {
    projectText(allThreads(state, lookup), "1 May 2026");
  });
  bench("all-boards OPML", () => {
    projectOpml(allThreads(state, lookup));
  });
  bench("Markdown bible of the active board, zipped", () => {
    zipArchive(markdownBibleFiles(bibleDataOf(state), all));
  });
  bench("wave picture of the active board", () => {
    waveSvg(activeThread(state, lookup).scenes, [33, 66], null);
  });
});
