// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs
//
// Autosave on a large project (20 boards, 2,000 slots, 1,000,000 words of
// notes): time and bytes written per single-character edit of a note and of
// a slot title, as the edit's pause writes them. The goal is that one
// keystroke never rewrites the whole project: only the change it made, to
// the key's journal and one journal segment.

import { bench, describe, vi } from "vitest";
import type { Board } from "../../web/planner/records/boardRecord";
import { memory } from "../../web/planner/storage/testing/memoryBridge";
import { installProject, startPersistence } from "../../web/planner/store/persistence";
import { createPlannerStore } from "../../web/planner/store/plannerStore";
import { flushWorkingFiles } from "../../web/planner/storage/workingFiles";

vi.mock("../../web/platform/desktopBridge", () => import("../../web/planner/storage/testing/memoryBridge"));

const boards = 20;
const slotsPerBoard = 100;
const wordsPerNote = 500;

function note(board: number, slot: number): string {
  return Array.from({ length: wordsPerNote }, (_, w) => `word${(board * 7 + slot * 13 + w) % 997}`).join(" ");
}

function largeProject(): Board[] {
  return Array.from({ length: boards }, (_, b) => ({
    id: `board-${b}`,
    name: `Board ${b + 1}`,
    slotIds: Array.from({ length: slotsPerBoard }, (_, s) => s + 1),
    chapterTitles: Array.from({ length: slotsPerBoard }, (_, s) => (s % 20 === 0 ? `Track ${s / 20 + 1}` : null)),
    titles: Array.from({ length: slotsPerBoard }, (_, s) => `Scene ${s + 1}`),
    notes: Array.from({ length: slotsPerBoard }, (_, s) => note(b, s)),
    sceneChars: Array.from({ length: slotsPerBoard }, () => ["Ann", "Ben"]),
  }));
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
const project = largeProject();
await installProject(store, { boards: project });
await flushWorkingFiles();

const projectBytes = JSON.stringify(project).length;
const settle = () => new Promise<void>((resolve) => setImmediate(resolve));
let stroke = 0;

function typeInNote(): void {
  stroke++;
  store.set((s) => ({ board: { ...s.board, slotNotes: s.board.slotNotes.map((n, i) => (i === 5 ? `${n}x` : n)) } }));
}

function typeInTitle(): void {
  stroke++;
  store.set((s) => ({ board: { ...s.board, slotTitles: s.board.slotTitles.map((t, i) => (i === 5 ? `${t}x` : t)) } }));
}

async function measure(label: string, edit: () => void): Promise<void> {
  const edits = 50;
  localBytes = 0;
  memory.writes = [];
  for (let i = 0; i < edits; i++) {
    edit();
    await settle();
  }
  const fileBytes = memory.writes.reduce((sum, w) => sum + w.bytes, 0);
  const files = new Set(memory.writes.map((w) => w.name));
  console.log(
    `${label}: per edit ${Math.round(localBytes / edits)} bytes to local storage, ` +
      `${Math.round(fileBytes / edits)} bytes to ${files.size} working file(s) [${[...files].join(", ")}]; ` +
      `whole project ${projectBytes} bytes`,
  );
}

await measure("note keystroke", typeInNote);
await measure("title keystroke", typeInTitle);

describe(`autosave, ${boards * slotsPerBoard} slots, ${boards * slotsPerBoard * wordsPerNote} words`, () => {
  bench("one character typed in a note", async () => {
    typeInNote();
    await settle();
  });

  bench("one character typed in a slot title", async () => {
    typeInTitle();
    await settle();
  });
});
