import { act, renderHook } from "@testing-library/react";
import { namedPipe } from "../../test/fakeShell";
import { board, documents, setUpHarness, type Harness } from "../projects/testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());

async function open(path: string, text?: string, buildFile = () => h.commands.buildFile()) {
  if (text !== undefined) h.shell.fs.write(path, text);
  await h.commands.openProjectAtPath(path);
  h.settle();
  const { useCollaboration } = await import("./useCollaboration");
  const controls = { ...h.commands, buildFile, session: h.session };
  return renderHook(() => useCollaboration(controls));
}

type Hook = Awaited<ReturnType<typeof open>>;
/** The hook's dialogs: Save for Collaboration, then Merge Story; false when closed. */
const dialogs = (hook: Hook) => (hook.result.current.element.props as { children: (false | null | { props: any })[] }).children;

async function save(hook: Hook, name: string, notes: string, answer: string | null) {
  act(() => hook.result.current.commands.saveForCollaboration());
  const dialog = dialogs(hook)[0];
  if (!dialog) throw new Error("the dialog is not open");
  const onSave: (name: string, notes: string) => void = dialog.props.onSave;
  h.shell.dialogs.answer(answer);
  await act(async () => onSave(name, notes));
  await vi.waitFor(() => expect(h.shell.callsTo("plugin:dialog|save").length).toBeGreaterThan(0));
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 20));
  });
}

const today = () => new Date().toISOString().slice(0, 10);

describe("Save for Collaboration", () => {
  it("writes the copy with the cleaned name, the notes and the project's fingerprint under its file name", async () => {
    h = await setUpHarness();
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1", { name: "Sa/ga" })], activeId: "b1" }));
    await save(hook, "  Ro:bin ", "Rewrote the storm.", `${documents}/copy.qlrc`);

    expect(h.shell.callsTo("plugin:dialog|save")[0].defaultPath).toBe(`Saga_Robin_${today()}.qlrc`);
    expect(localStorage.getItem("pv-collab-name")).toBe("Robin");
    const copy = JSON.parse(h.shell.fs.read(`${documents}/copy.qlrc`)!);
    expect(copy.collaborator).toMatchObject({ name: "Robin", sessionNotes: "Rewrote the storm." });
    expect(copy.baseSnapshot.plannerIds).toEqual(["b1"]);
    expect(Object.keys(copy).slice(-2)).toEqual(["collaborator", "baseSnapshot"]);
    expect(dialogs(hook)[0]).toBe(false);
  });

  it("stays open when the save dialog is cancelled", async () => {
    h = await setUpHarness();
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1", { name: "" })], activeId: "b1" }));
    await save(hook, "Robin", "", null);
    expect(h.shell.callsTo("plugin:dialog|save")[0].defaultPath).toBe(`My Story_Robin_${today()}.qlrc`);
    expect(dialogs(hook)[0]).not.toBe(false);
  });

  it("hands a copy made from a copy the first copy's base", async () => {
    h = await setUpHarness();
    const first = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1", { name: "Saga", titles: ["One", null, null] })], activeId: "b1" }));
    await save(first, "Robin", "", `${documents}/robin.qlrc`);
    const base = JSON.parse(h.shell.fs.read(`${documents}/robin.qlrc`)!).baseSnapshot;

    const second = await open(`${documents}/robin.qlrc`);
    expect(h.session.document.get().collaborator?.name).toBe("Robin");
    h.editTitle("Changed by Robin");
    await save(second, "Sam", "", `${documents}/sam.qlrc`);
    const copy = JSON.parse(h.shell.fs.read(`${documents}/sam.qlrc`)!);
    expect(copy.collaborator.name).toBe("Sam");
    expect(copy.baseSnapshot).toEqual(base);
    expect(copy.planners[0].titles[0]).toBe("Changed by Robin");
  });
});

describe("Merge Story", () => {
  async function chooseCopy(hook: Hook, path: string) {
    act(() => hook.result.current.commands.mergeStory());
    h.shell.dialogs.answer(path);
    const dialog = () => {
      const merge = dialogs(hook)[1];
      if (!merge) throw new Error("the Merge Story dialog is not open");
      return merge.props as { loading: boolean; diff: { id: string; kind: string; affected?: string[] }[] | null; error: string | null; onChooseFile(): void };
    };
    await act(async () => dialog().onChooseFile());
    await vi.waitFor(() => expect(dialog().loading).toBe(false));
    return dialog();
  }

  it("lists only the collaborator's edits, not the owner's later one, and merges them into the live board", async () => {
    h = await setUpHarness();
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1", { name: "Saga", titles: ["One", "Two", null] })], activeId: "b1" }));
    await save(hook, "Robin", "", `${documents}/robin.qlrc`);
    const copy = JSON.parse(h.shell.fs.read(`${documents}/robin.qlrc`)!);
    copy.planners[0].titles[1] = "Two, by Robin";
    copy.storyQuestions = [{ id: "q-robin", question: "Who?" }];
    h.shell.fs.write(`${documents}/robin.qlrc`, JSON.stringify(copy));
    h.editTitle("One, by the owner");

    const { diff } = await chooseCopy(hook, `${documents}/robin.qlrc`);
    expect(diff!.map((i) => [i.kind, i.affected])).toEqual([["sq-new", ["q-robin"]], ["slot-changed", ["1"]]]);
    const merge = dialogs(hook)[1];
    if (!merge) throw new Error("the Merge Story dialog is not open");
    await act(async () => merge.props.onMerge(diff!.map((i) => i.id)));
    await vi.waitFor(() => expect(h.session.store.get().board.slotTitles.slice(0, 2)).toEqual(["One, by the owner", "Two, by Robin"]));
    expect(h.session.store.get().records.storyQuestions.map((q) => q.id)).toEqual(["q-robin"]);
    expect(h.session.store.get().unsaved).toBe(true);
    expect(dialogs(hook)[1]).toBeFalsy();
  });

  it("adds the collaborator's new scenes to the live board after its last scene, the whole merge one undo step", async () => {
    h = await setUpHarness();
    const story = board("b1", { name: "Saga", slotIds: [-1, -1, -1], titles: ["One", "Two", "Three"], stickyNotes: [{ id: "n", text: "end", slotIndex: 2 }] });
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [story], activeId: "b1" }));
    // The board keeps its spare slot after the full track, as the page's upkeep gives it.
    const { insertSlots } = await import("../board/slotOperations");
    h.session.store.set(insertSlots(h.session.store.get(), [3])!);
    await save(hook, "Robin", "", `${documents}/robin.qlrc`);
    const copy = JSON.parse(h.shell.fs.read(`${documents}/robin.qlrc`)!);
    expect(copy.planners[0].slotIds).toEqual([-1, -1, -1]);
    for (const title of ["Four", "Five"]) {
      for (const field of ["slotIds", "titles", "notes", "chapterTitles", "statuses", "slotStacks", "stackTitles", "stackNotes", "stackStatuses"]) copy.planners[0][field].push(null);
      copy.planners[0].slotIds[copy.planners[0].slotIds.length - 1] = -1;
      copy.planners[0].titles[copy.planners[0].titles.length - 1] = title;
    }
    h.shell.fs.write(`${documents}/robin.qlrc`, JSON.stringify(copy));

    const { diff } = await chooseCopy(hook, `${documents}/robin.qlrc`);
    expect(diff!.map((i) => [i.kind, i.affected])).toEqual([["slot-added", ["3", "4"]]]);
    const { undo, undoDepth } = await import("../store/undo");
    const before = h.session.store.get().board;
    const depth = undoDepth(h.session.store);
    const merge = dialogs(hook)[1];
    if (!merge) throw new Error("the Merge Story dialog is not open");
    await act(async () => merge.props.onMerge(diff!.map((i) => i.id)));
    await vi.waitFor(() => expect(h.session.store.get().board.slotTitles).toEqual(["One", "Two", "Three", "Four", "Five"]));
    const merged = h.session.store.get();
    expect(merged.board.slots.map((c) => c?.id ?? null)).toEqual([-1, -1, -1, -1, -1]);
    expect(merged.board.slots.slice(0, 3).map((c) => c?.uid)).toEqual(before.slots.slice(0, 3).map((c) => c?.uid));
    expect(merged.board.stickyNotes).toEqual(before.stickyNotes);
    expect(undoDepth(h.session.store)).toBe(depth + 1);

    act(() => void undo(h.session.store));
    expect(h.session.store.get().board).toBe(before);
  });

  it("keeps a question on its scene when only a character is merged into a board with a spare slot in its middle", async () => {
    h = await setUpHarness();
    const story = board("b1", { name: "Saga", slotIds: [-1, -1, -1], titles: ["One", "Two", "Three"], chapterTitles: ["Part 1", null, "Part 2"] });
    const question = { id: "q", text: "Why?", type: "central", status: "open", notes: "", raisedAt: 2, stages: [] };
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [story], activeId: "b1", storyQuestions: [question] }));
    const { insertSlots } = await import("../board/slotOperations");
    h.session.store.set(insertSlots(h.session.store.get(), [2])!);
    expect(h.session.store.get().records.storyQuestions[0]).toMatchObject({ raisedAt: 3 });
    await save(hook, "Robin", "", `${documents}/robin.qlrc`);
    const copy = JSON.parse(h.shell.fs.read(`${documents}/robin.qlrc`)!);
    copy.charProfiles = { Cleo: [] };
    h.shell.fs.write(`${documents}/robin.qlrc`, JSON.stringify(copy));

    const { diff } = await chooseCopy(hook, `${documents}/robin.qlrc`);
    expect(diff!.map((i) => i.kind)).toEqual(["char-new"]);
    const merge = dialogs(hook)[1];
    if (!merge) throw new Error("the Merge Story dialog is not open");
    await act(async () => merge.props.onMerge(diff!.map((i) => i.id)));
    await vi.waitFor(() => expect(Object.keys(h.session.store.get().records.charProfiles)).toEqual(["Cleo"]));
    const { board: shown, records } = h.session.store.get();
    const at = records.storyQuestions[0].raisedAt as number;
    expect(shown.slotTitles[at]).toBe("Three");
  });

  it.each([
    ["not JSON", "{ not json", "Could not read file."],
    ["not a collaboration copy", JSON.stringify({ version: 1, planners: [board("b1")], activeId: "b1" }), 'This file was not saved using "Save for Collaboration". Ask the collaborator to re-save using that option.'],
    [
      "a copy the project-file check refuses",
      JSON.stringify({ version: 1, planners: [board("../b1")], activeId: "../b1", collaborator: { name: "R", createdAt: "2026-01-01" }, baseSnapshot: { plannerIds: [], planners: {} } }),
      "Could not read file.",
    ],
    ["a copy whose boards are not a list", JSON.stringify({ version: 1, planners: "x", collaborator: { name: "R", createdAt: "2026-01-01" }, baseSnapshot: {} }), "Could not read file."],
    ["a named pipe", namedPipe, '"in.qlrc" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.'],
  ])("shows the error for %s", async (_name, text, error) => {
    h = await setUpHarness();
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1")], activeId: "b1" }));
    h.shell.fs.write(`${documents}/in.qlrc`, text);
    const props = await chooseCopy(hook, `${documents}/in.qlrc`);
    expect(props.error).toBe(error);
    expect(props.diff).toBeNull();
  });

  it("stays closed when it is closed while a copy is still being read, and a new choice shows only its own copy", async () => {
    h = await setUpHarness();
    // Once the copy is saved, the comparison waits for the project until the test lets it go, as a long read would.
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    let gate = Promise.resolve();
    const hook = await open(`${documents}/Saga.qlrc`, JSON.stringify({ version: 1, planners: [board("b1", { name: "Saga" })], activeId: "b1" }), async () => {
      await gate;
      return h.commands.buildFile();
    });
    await save(hook, "Robin", "", `${documents}/robin.qlrc`);
    gate = held;
    const copy = JSON.parse(h.shell.fs.read(`${documents}/robin.qlrc`)!);
    copy.storyQuestions = [{ id: "q-robin", question: "Who?" }];
    h.shell.fs.write(`${documents}/robin.qlrc`, JSON.stringify(copy));
    const merge = () => dialogs(hook)[1] as false | null | { props: { loading: boolean; diff: unknown[] | null; onChooseFile(): void; onClose(): void } };

    act(() => hook.result.current.commands.mergeStory());
    h.shell.dialogs.answer(`${documents}/robin.qlrc`);
    act(() => (merge() as { props: { onChooseFile(): void } }).props.onChooseFile());
    await vi.waitFor(() => expect(h.shell.callsTo("plugin:fs|read_text_file").some((c) => c.path === `${documents}/robin.qlrc`)).toBe(true));
    expect(merge()).toMatchObject({ props: { loading: true } });
    act(() => (merge() as { props: { onClose(): void } }).props.onClose());
    await act(async () => {
      release();
      await held;
      await new Promise((resolve) => setTimeout(resolve, 20));
    });
    expect(merge()).toBeFalsy();

    act(() => hook.result.current.commands.mergeStory());
    h.shell.dialogs.answer(`${documents}/robin.qlrc`);
    await act(async () => (merge() as { props: { onChooseFile(): void } }).props.onChooseFile());
    await vi.waitFor(() => expect(merge()).toMatchObject({ props: { loading: false, diff: [{ kind: "sq-new" }] } }));
  });
});
