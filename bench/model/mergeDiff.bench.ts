// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs mergeDiff
//
// The collaboration fingerprint and the merge diff of a large project: 20
// boards of 100 slots (2,000 in all) with 1,000,000 words of notes, against
// a copy in which the collaborator edited one scene in ten.
//
// Measured on the shared build machine while other work ran: makeBaseSnapshot
// 30 ms (mean, 17 samples), the diff with both fingerprints 58 ms (mean, 10
// samples, max 121 ms): short enough to run in one piece when the file is
// chosen, without chunks or a worker.

import { bench, describe } from "vitest";
import type { Board } from "../../web/planner/records/boardRecord";
import type { ProjectFile } from "../../web/planner/projects/projectFile";
import { makeBaseSnapshot } from "../../web/planner/merge/baseSnapshot";
import { computeMergeDiff } from "../../web/planner/merge/mergeDiff";

const boards = 20;
const slotsPerBoard = 100;
const wordsPerSlot = 1_000_000 / (boards * slotsPerBoard);

function note(seed: number): string {
  return `<p>${Array.from({ length: wordsPerSlot }, (_, w) => `word${(seed * 13 + w * 7) % 997}`).join(" ")}</p>`;
}

function project(): ProjectFile {
  const planners: Board[] = Array.from({ length: boards }, (_, b) => ({
    id: `board-${b}`,
    name: `Book ${b + 1}`,
    slotIds: Array.from({ length: slotsPerBoard }, () => -1),
    titles: Array.from({ length: slotsPerBoard }, (_, i) => `Scene ${i + 1}`),
    notes: Array.from({ length: slotsPerBoard }, (_, i) => note(b * slotsPerBoard + i)),
    chapterTitles: Array.from({ length: slotsPerBoard }, (_, i) => (i % 10 === 0 ? `Part ${i / 10 + 1}` : null)),
    sceneChars: Array.from({ length: slotsPerBoard }, (_, i) => (i % 3 === 0 ? ["Ann", "Bo"] : [])),
    actMarkers: [33, 67],
  }));
  return { version: 1, planners, activeId: planners[0].id, storyQuestions: [], charProfiles: { Ann: [], Bo: [] } } as unknown as ProjectFile;
}

const owner = project();
const copy = structuredClone(owner);
for (const board of copy.planners) {
  const notes = board.notes as string[];
  for (let i = 0; i < notes.length; i += 10) notes[i] = `${notes[i]}<p>Edited.</p>`;
}
const base = makeBaseSnapshot(owner);

describe("merge of 20 boards, 2,000 slots, 1,000,000 words", () => {
  bench("makeBaseSnapshot", () => {
    makeBaseSnapshot(owner);
  });
  bench("the diff of an edited copy against the project, with its base", () => {
    computeMergeDiff(copy, owner, base);
  });
});
