// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs typingPause
//
// Autosave of one typing pause on a 2,000-slot board with 1,000,000 words of
// notes: for each kind of edit, the bytes written to local storage and to the
// working files, which files, and the milliseconds of script work from the
// change until every write has been handed to the bridge. The storage folding
// done later, when the writer pauses for longer, is measured on its own.
//
// Recorded on the shared 8-core machine at a load average of 31 to 36, bytes
// to local storage (the last of 9 rounds of each edit; the rounds go in turn):
//   when local storage kept its changes inside one journal key, rewritten at
//   every pause, and the slim copy was written whole 3 s after a pause:
//     note 105, title 951, insert 2,202, delete 3,120, stack move 14,994;
//     a title and 3.5 s of pause after it: 429,935
//   with each change in a key of its own beside a small head, and the copy
//   written whole only past 256 KB of changes, a board switch, a flush or
//   the page going:
//     note 92, title 227, insert 256, delete 219, stack move 1,397;
//     a title and 3.5 s of pause after it: 231
// Measured again at a load average of 13: the same bytes, a title and 3.5 s
// of pause 231 (the slim copy whole, about 400 kB, is written only by a
// flush of the working files, a board switch or the page going).

import { bench, describe, vi } from "vitest";
import { deleteSlot, insertSlot, setSlotNote, setSlotTitle } from "../../web/planner/board/slotOperations";
import { moveCard } from "../../web/planner/board/stackOperations";
import type { Board } from "../../web/planner/records/boardRecord";
import { installProject, startPersistence } from "../../web/planner/store/persistence";
import { createPlannerStore, type PlannerState } from "../../web/planner/store/plannerStore";
import { memory } from "../../web/planner/storage/testing/memoryBridge";
import { keyAfterIdleMs } from "../../web/planner/storage/storedBoards";
import { flushWorkingFiles } from "../../web/planner/storage/workingFiles";

vi.mock("../../web/platform/desktopBridge", () => import("../../web/planner/storage/testing/memoryBridge"));

const slots = 2000;
const wordsPerNote = 500;

function note(slot: number): string {
  return Array.from({ length: wordsPerNote }, (_, w) => `word${(slot * 13 + w) % 997}`).join(" ");
}

function largeBoard(): Board {
  const stacked = (s: number) => s % 10 === 0;
  return {
    id: "board-large",
    name: "Series",
    slotIds: Array.from({ length: slots }, (_, s) => 1000 + s),
    chapterTitles: Array.from({ length: slots }, (_, s) => (s % 50 === 0 ? `Track ${s / 50 + 1}` : null)),
    titles: Array.from({ length: slots }, (_, s) => `Scene ${s + 1}`),
    notes: Array.from({ length: slots }, (_, s) => note(s)),
    sceneChars: Array.from({ length: slots }, () => ["Ann", "Ben"]),
    slotStacks: Array.from({ length: slots }, (_, s) => (stacked(s) ? [5000 + s, 7000 + s] : null)),
    stackTitles: Array.from({ length: slots }, (_, s) => (stacked(s) ? ["Aside", "Echo"] : null)),
    stackNotes: Array.from({ length: slots }, (_, s) => (stacked(s) ? ["a stacked note", "another"] : null)),
  };
}

let localBytes = 0;
const setItem = Storage.prototype.setItem;
Storage.prototype.setItem = function (this: Storage, key: string, value: string) {
  localBytes += key.length + value.length;
  setItem.call(this, key, value);
};

const store = createPlannerStore();
store.fetchCards = async () => {};
startPersistence(store);
const board = largeBoard();
await installProject(store, { boards: [board] });
await flushWorkingFiles();

const projectBytes = JSON.stringify(board).length;
const settle = () => new Promise<void>((resolve) => setImmediate(resolve));

type Edit = (state: PlannerState) => Partial<PlannerState> | null;
let stroke = 0;

const edits: [string, Edit][] = [
  ["note, one word typed", (s) => setSlotNote(s, 1000, `${s.board.slotNotes[1000]} typed${++stroke}`)],
  ["title, one word typed", (s) => setSlotTitle(s, 1000, `${s.board.slotTitles[1000]} t${++stroke}`)],
  ["insert a slot", (s) => insertSlot(s, 1000, true)],
  ["delete a slot", (s) => deleteSlot(s, 1000)],
  ["move a stack across the board", (s) => moveCard(s, 10 * (1 + (++stroke % 150)), null, 1999 - (stroke % 150))],
];

function apply(edit: Edit): void {
  store.set(edit(store.get()) ?? {});
}

/**
 * One edit: script milliseconds from handing the change to the store until
 * the writes are handed over (the board operation itself is made first and
 * not counted), and what was written.
 */
async function measureOnce(edit: Edit) {
  await settle();
  localBytes = 0;
  memory.writes = [];
  const change = edit(store.get()) ?? {};
  const start = performance.now();
  store.set(change);
  await settle();
  const ms = performance.now() - start;
  const fileBytes = memory.writes.reduce((sum, w) => sum + w.bytes, 0);
  return { ms, localBytes, fileBytes, files: [...new Set(memory.writes.map((w) => w.name))] };
}

const rounds = 9;
console.log(`${slots} slots, ${slots * wordsPerNote} words, board record ${projectBytes} bytes`);
for (const [label, edit] of edits) {
  const runs = [];
  for (let i = 0; i < rounds; i++) runs.push(await measureOnce(edit));
  const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const last = runs[runs.length - 1];
  console.log(
    `${label}: ${median(runs.map((r) => r.ms)).toFixed(2)} ms, ` +
      `${last.localBytes} bytes to local storage, ${last.fileBytes} bytes to ${last.files.length} file(s) [${last.files.join(", ")}]`,
  );
}

// A title typed and the writer's pause after it, past the 3 s after which
// the whole slim copy used to be written again: what local storage takes.
await settle();
localBytes = 0;
apply(edits[1][1]);
await new Promise((resolve) => setTimeout(resolve, keyAfterIdleMs + 500));
console.log(`a title typed and ${(keyAfterIdleMs + 500) / 1000} s of pause after it: ${localBytes} bytes to local storage`);

// The folding of what the pauses wrote into the board's files, on the idle path.
apply(edits[0][1]);
await settle();
memory.writes = [];
localBytes = 0;
const foldStart = performance.now();
await flushWorkingFiles();
console.log(
  `storage brought up to date after a pause: ${(performance.now() - foldStart).toFixed(1)} ms, ` +
    `${localBytes} bytes to local storage, ${memory.writes.reduce((sum, w) => sum + w.bytes, 0)} bytes to files`,
);

describe(`one typing pause, ${slots} slots, ${slots * wordsPerNote} words`, () => {
  for (const [label, edit] of [edits[0], edits[1]] as const) {
    bench(label, async () => {
      apply(edit);
      await settle();
    });
  }
});
