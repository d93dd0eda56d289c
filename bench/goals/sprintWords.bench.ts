// Run: cd web && npx vitest bench --run --config ../bench/goals/vitest.config.mjs sprintWords
//
// One keystroke in a long manuscript (500 scenes, 300,000 words of notes):
// the written-word total counted again after the scene's note changed, and
// the sprint's words and goal check that follow it on the planner page.
//
// Recorded on the shared 8-core build machine under load (jsdom, Node 20):
//   written total, sprint words and goal check: mean 1.55 ms, p99 8.3 ms
//   a state change that leaves the notes alone: mean 0.003 ms

import { bench, describe } from "vitest";
import { createSprintTimer, sprintWordsWritten } from "../../web/planner/goals/sprintTimer";
import { writtenTotalReader } from "../../web/planner/goals/useSprintTimer";
import { boardStateFromRecord, type BoardState } from "../../web/planner/records/boardSchema";

const scenes = 500;
const wordsPerScene = 600;

const note = (scene: number) =>
  `<p>${Array.from({ length: wordsPerScene }, (_, w) => `word${(scene * 13 + w * 7) % 997}`).join(" ")}</p>`;

let board: BoardState = boardStateFromRecord({
  id: "board-long",
  name: "Manuscript",
  slotIds: Array.from({ length: scenes }, () => -1),
  chapterTitles: Array.from({ length: scenes }, (_, i) => (i % 50 === 0 ? `Part ${i / 50 + 1}` : null)),
  notes: Array.from({ length: scenes }, (_, i) => note(i)),
});

const total = writtenTotalReader(() => board);
const timer = createSprintTimer({ writtenTotal: total });
timer.setGoalWords(1_000_000);
timer.start();
let typed = 0;

function keystroke() {
  typed++;
  const slotNotes = [...board.slotNotes];
  slotNotes[250] = `${note(250)} extra${typed}`;
  board = { ...board, slotNotes };
  const now = total();
  timer.noteWrittenTotal(now);
  return sprintWordsWritten(now, timer.get());
}

describe(`one keystroke in ${scenes} scenes of ${scenes * wordsPerScene} words`, () => {
  bench("written total, sprint words and goal check", () => {
    keystroke();
  });
  bench("a state change that leaves the notes alone", () => {
    board = { ...board, targetWordCount: typed++ };
    sprintWordsWritten(total(), timer.get());
  });
});
