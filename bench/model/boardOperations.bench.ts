// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs boardOperations
//
// Whole-project board operations on a large project: a character rename and
// a title transform over 20 boards of 100 slots, and removing a track from a
// board of 2,000 slots (keeping its scenes and deleting them).

import { bench, describe } from "vitest";
import type { Board } from "../../web/planner/records/boardRecord";
import { stateOf } from "../../web/planner/board/testing/boardFixture";
import { renameCharacter } from "../../web/planner/board/renameCharacter";
import { titleCase, transformTitles } from "../../web/planner/board/titleTransforms";
import { removeTrack } from "../../web/planner/board/trackOperations";

const boards = 20;
const slotsPerBoard = 100;

function board(b: number, slots: number, trackLength: number): Board {
  return {
    id: `board-${b}`,
    name: `Board ${b + 1}`,
    slotIds: Array.from({ length: slots }, (_, s) => s + 1),
    chapterTitles: Array.from({ length: slots }, (_, s) => (s % trackLength === 0 ? `Track ${s / trackLength + 1}` : null)),
    titles: Array.from({ length: slots }, (_, s) => `the scene number ${s + 1} of board ${b + 1}`),
    notes: Array.from({ length: slots }, (_, s) => `Ann meets Ben in scene ${s + 1}.`),
    sceneChars: Array.from({ length: slots }, () => ["Ann", "Ben"]),
  };
}

const project = Array.from({ length: boards }, (_, b) => board(b, slotsPerBoard, 20));
const projectState = { ...stateOf(project[0]), planners: project };
const longBoard = stateOf(board(0, 2000, 100));

describe(`${boards} boards of ${slotsPerBoard} slots`, () => {
  bench("renameCharacter", () => {
    if (!renameCharacter(projectState, "Ann", "Anna")) throw new Error("nothing renamed");
  });
  bench("transformTitles (Title Case)", () => {
    if (!transformTitles(projectState, titleCase)) throw new Error("nothing transformed");
  });
});

describe("one board of 2,000 slots in 20 tracks", () => {
  bench("removeTrack, keeping the scenes", () => {
    if (!removeTrack(longBoard, 5, "keepScenes")) throw new Error("nothing removed");
  });
  bench("removeTrack, deleting the scenes", () => {
    if (!removeTrack(longBoard, 5, "deleteScenes")) throw new Error("nothing removed");
  });
});
