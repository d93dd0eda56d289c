import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { flushWorkingFiles } from "../storage/workingFiles";
import { extractBeatId, stripBeatId } from "../records/beatId";
import { openBeatVersions } from "../writing/versions/beatVersions";
import { readBeatSnapshots, type BeatSnapshot } from "../storage/beatSnapshots";
import { manualSnapshot } from "../writing/versions/snapshotEdits";
import { boardOperations } from "./boardOperations";
import { stateOf } from "./testing/boardFixture";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  localStorage.clear();
});
afterEach(() => shell.uninstall());

const marked = (id: string, text: string) => `<span data-beat-id="${id}" style="display:none"></span><p>${text}</p>`;
const version = (ts: number): BeatSnapshot => ({ ts, label: `v${ts}`, html: `<p>v${ts}</p>` });
const file = (id: string) => `${shell.dirs.appLocalData}/pv-beat-snaps-v1-${id}.json`;
const stored = (id: string): BeatSnapshot[] | null => JSON.parse(shell.fs.read(file(id)) ?? "null");

function boardStore(): PlannerStoreHandle {
  shell.fs.write(file("primary"), JSON.stringify([version(2), version(1)]));
  shell.fs.write(file("stacked"), JSON.stringify([version(5)]));
  return createPlannerStore(
    stateOf({
      slotIds: [1, 2],
      chapterTitles: ["T", null],
      notes: [marked("primary", "Primary prose"), null],
      slotStacks: [[5, 6], null],
      stackNotes: [[marked("stacked", "Stacked prose"), "Plain stacked note"], null],
    }),
  );
}

const noteAt = (store: PlannerStoreHandle, slot: number, stack: number) =>
  stack < 0 ? store.get().board.slotNotes[slot] : store.get().board.stackNotes[slot]?.[stack];

describe("duplicating a beat with versions", () => {
  it.each([
    ["a slot", (ops: ReturnType<typeof boardOperations>) => ops.duplicateSlot(0), [0, -1], [1, -1], "primary"],
    ["a slot's stacked card along with it", (ops: ReturnType<typeof boardOperations>) => ops.duplicateSlot(0), [0, 0], [1, 0], "stacked"],
    ["the primary card into its stack", (ops: ReturnType<typeof boardOperations>) => ops.duplicateStackCard(0, -1), [0, -1], [0, 0], "primary"],
    ["a stacked card", (ops: ReturnType<typeof boardOperations>) => ops.duplicateStackCard(0, 0), [0, 0], [0, 1], "stacked"],
  ])("%s gives the copy its own id, starting with the source's list; later saves stay apart", async (_case, duplicate, [slot, stack], [copySlot, copyStack], sourceId) => {
    const store = boardStore();
    const before = stored(sourceId);
    duplicate(boardOperations(store, { pointerSlot: () => null }));
    const source = noteAt(store, slot, stack);
    const copy = noteAt(store, copySlot, copyStack);
    const copyId = extractBeatId(copy)!;
    // The copy is written once the source's list is read.
    await vi.waitFor(async () => expect(await readBeatSnapshots(copyId)).toEqual(before));
    await flushWorkingFiles();
    expect(extractBeatId(source)).toBe(sourceId);
    expect(copyId).not.toBe(sourceId);
    expect(stripBeatId(copy)).toBe(stripBeatId(source));
    expect(stored(copyId)).toEqual(before);

    const saveOn = (id: string, ts: number) =>
      openBeatVersions(id, () => readBeatSnapshots(id)).update((list) => manualSnapshot(list, `<p>${id}</p>`, ts));
    await saveOn(sourceId, 100);
    await saveOn(copyId, 200);
    await flushWorkingFiles();
    expect(stored(sourceId)!.map((s) => s.ts)).toEqual([100, ...before!.map((s) => s.ts)]);
    expect(stored(copyId)!.map((s) => s.ts)).toEqual([200, ...before!.map((s) => s.ts)]);
  });

  it("copies a note without a marker unchanged and writes no versions file", async () => {
    const store = boardStore();
    const filesBefore = shell.fs.list(shell.dirs.appLocalData);
    boardOperations(store, { pointerSlot: () => null }).duplicateStackCard(0, 1);
    await flushWorkingFiles();
    expect(noteAt(store, 0, 2)).toBe("Plain stacked note");
    expect(shell.fs.list(shell.dirs.appLocalData)).toEqual(filesBefore);
  });
});
