import type { Board } from "../records/boardRecord";
import { board, documents, setUpHarness, type Harness } from "./testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());

const richBoard = (): Board =>
  board("rich", {
    name: "Rich",
    slotIds: [1, -1, null, -3],
    notes: ["<p>one</p>", "two", null, null],
    titles: ["Arrival", null, null, "Later"],
    slotStacks: [[-1, 2], null, null, null],
    stackNotes: [["s1", "s2"], null, null, null],
    stackChars: [[["Ann"], ["Bo", "Cy"]], null, null, null],
    stackColors: [["fill:#dc2626", null], null, null, null],
    sceneChars: [["Ann"], null, null, null],
    chapterTitles: ["Track 1", null, "Track 2", null],
    slotChapterTags: ["Chapter 1", null, null, null],
    chapterOrder: ["Chapter 1"],
    chapterColorMap: { "Chapter 1": "#6366f1" },
    targetWordCount: 80000,
    targetDeadline: "2027-01-01",
    wordHistory: { "2026-12-01": 1200 },
    slotSwt: [{ t: 5 }, null, null, null],
    storyMarkers: [{ id: "m-1", label: "Twist", color: "#000000", position: 2 }],
    guideCurve: [0.2, 0.4, 0.6, 0.8],
    writingStyle: "script",
  });

async function openBoards(boards: Board[], activeId = boards[0].id) {
  const path = `${documents}/Boards.qlrc`;
  h.shell.fs.write(path, JSON.stringify({ version: 1, planners: boards, activeId }));
  await h.commands.openProjectAtPath(path);
  h.settle();
}

const names = () => h.session.store.get().planners.map((b) => b.name);
const stored = () => JSON.parse(localStorage.getItem("pv-planners-v1")!) as { planners: Board[]; activeId: string };

describe("switching boards", () => {
  it("shows every field of a board as it was after switching away and back", async () => {
    h = await setUpHarness();
    await openBoards([richBoard(), board("plain")]);
    h.editTitle("edited before the switch");
    const before = (await h.commands.buildFile()).planners[0];
    const stackChars = h.session.store.get().board.stackChars;

    await h.m.switchBoard(h.session, "plain");
    expect(h.session.store.get().activeId).toBe("plain");
    expect(stored().activeId).toBe("plain");
    await h.m.switchBoard(h.session, "rich");

    const state = h.session.store.get();
    expect((await h.commands.buildFile()).planners[0]).toEqual(before);
    expect(state.board.stackChars).toEqual(stackChars);
    expect(state.board.targetWordCount).toBe(80000);
    expect(state.board.slotTitles[0]).toBe("edited before the switch");
    expect(state.unsaved).toBe(true);
  });

  it("ends on the board chosen last when switches overlap", async () => {
    h = await setUpHarness();
    await openBoards([board("a"), board("b"), board("c")]);
    localStorage.setItem("pv-track-order-v1-c", JSON.stringify(["Track of c"]));
    // The first switch's read of its track order answers last.
    h.shell.setLatency((command, args) =>
      command === "plugin:fs|read_text_file" && String(args.path).endsWith("pv-track-order-v1-b.json") ? 30 : 0,
    );
    await Promise.all([h.m.switchBoard(h.session, "b"), h.m.switchBoard(h.session, "c")]);
    const state = h.session.store.get();
    expect(state).toMatchObject({ activeId: "c", loading: false, trackOrder: ["Track of c"] });
    expect(stored().activeId).toBe("c");
  });

  it("keeps the project key when the first board is deleted or moved", async () => {
    h = await setUpHarness();
    await openBoards([board("one"), board("two"), board("three")]);
    h.m.reorderBoards(h.session, "one", "three");
    await h.m.deleteBoard(h.session, "one");
    expect(h.session.store.get().projectKey).toBe("one");
  });
});

describe("the board list", () => {
  it("names a new board after its place and shows it", async () => {
    h = await setUpHarness();
    await openBoards([board("one"), board("two")]);
    const id = await h.m.addThread(h.session);
    const state = h.session.store.get();
    expect(names()).toEqual(["one", "two", "Thread 3"]);
    expect(state.activeId).toBe(id);
    expect(state.board.chapterTitles[0]).toBe("Track 1");
    expect(stored().planners.map((b) => b.name)).toEqual(["one", "two", "Thread 3"]);
  });

  it("renames with the trimmed text and keeps the name for a text of spaces", async () => {
    h = await setUpHarness();
    await openBoards([board("one"), board("two")]);
    h.m.renameBoard(h.session, "two", "   ");
    expect(names()).toEqual(["one", "two"]);
    h.m.renameBoard(h.session, "one", "  The Heist  ");
    expect(names()).toEqual(["The Heist", "two"]);
    expect(stored().planners[0].name).toBe("The Heist");
  });

  it.each([
    ["down", "a", "c", ["b", "c", "a", "d"]],
    ["up", "d", "b", ["a", "d", "b", "c"]],
    ["onto itself", "b", "b", ["a", "b", "c", "d"]],
  ])("moves a board dragged %s to the target's place", async (_, dragged, target, order) => {
    h = await setUpHarness();
    await openBoards(["a", "b", "c", "d"].map((id) => board(id)), "b");
    h.m.reorderBoards(h.session, dragged, target);
    expect(names()).toEqual(order);
    expect(stored().planners.map((b) => b.id)).toEqual(order);
    expect(h.session.store.get().activeId).toBe("b");
  });

  it("deleting the active board activates the first remaining one; the last board stays", async () => {
    h = await setUpHarness();
    await openBoards([board("a"), board("b"), board("c")], "b");
    await h.m.deleteBoard(h.session, "b");
    expect(names()).toEqual(["a", "c"]);
    expect(h.session.store.get().activeId).toBe("a");
    await h.m.deleteBoard(h.session, "c");
    expect(stored().planners.map((b) => b.id)).toEqual(["a"]);
    await h.m.deleteBoard(h.session, "a");
    expect(names()).toEqual(["a"]);
  });
});

describe("recent boards", () => {
  it("follows the active board and lists only other boards of the open project", async () => {
    h = await setUpHarness();
    localStorage.setItem("pv-recents-v1", JSON.stringify(["elsewhere"]));
    const recents = h.m.createRecentBoards(h.session.store);
    const stop = recents.start();
    await openBoards([board("a", { name: "" }), board("b"), board("c")]);
    await h.m.switchBoard(h.session, "b");
    await h.m.switchBoard(h.session, "c");
    stop();
    expect(recents.get()).toEqual(["c", "b", "a", "elsewhere"]);
    expect(JSON.parse(localStorage.getItem("pv-recents-v1")!)).toEqual(["c", "b", "a", "elsewhere"]);
    const state = h.session.store.get();
    expect(h.m.recentBoardsMenu(recents.get(), state.planners, state.activeId)).toEqual([
      { id: "b", name: "b" },
      { id: "a", name: "Untitled" },
    ]);
    expect(h.m.withRecentBoard(["1", "2", "3", "4", "5", "6", "7", "8"], "9")).toEqual(["9", "1", "2", "3", "4", "5", "6", "7"]);
  });
});

describe("loading an example", () => {
  const example = {
    title: "Tour",
    planners: [
      board("demo-one", { name: "The Glass Key", slotStacks: [[-1], null, null], stackNotes: [["beat"], null, null], slotPhotos: [{ src: "x" }, null, null] }),
      board("demo-two", { name: "Felix" }),
    ],
    charFacts: { Felix: [{ id: "f1", cat: "habit", text: "whistles" }] },
    locationProfiles: { Office: { notes: "dusty", entries: [] } },
    cmmState: { groups: [{ id: "g" }], links: [], extra: true },
  };

  it("opens the example as a project tied to no file, so that Save asks for a path", async () => {
    h = await setUpHarness();
    await openBoards([board("mine")]);
    h.session.mark.clear();
    await h.commands.loadStoryExample(example);
    const state = h.session.store.get();
    expect(state.planners.map((b) => b.id)).toEqual(["demo-one", "demo-two"]);
    expect(state.activeId).toBe("demo-one");
    expect(state.projectKey).toBe("demo-one");
    expect(state.board.stackNotes[0]).toEqual(["beat"]);
    expect(state.board.slotPhotos[0]).toBeNull();
    expect(state.records.charFacts).toEqual({ Felix: [{ id: "f1", category: "habit", text: "whistles" }] });
    expect(state.records.locProfiles).toEqual({ Office: { notes: "dusty", photo: null, entries: [] } });
    expect(state.records.cmmState).toEqual({ groups: [{ id: "g", name: "", chars: [] }], links: [] });
    expect(h.session.document.get()).toMatchObject({ path: null, name: null, isDemo: true });

    h.shell.dialogs.answer(`${documents}/My Tour.qlrc`);
    await h.commands.saveProject();
    expect(h.shell.callsTo("plugin:dialog|save")[0].defaultPath).toBe("The Glass Key.qlrc");
    expect(h.session.document.get()).toMatchObject({ path: `${documents}/My Tour.qlrc`, isDemo: false });
    expect(example.planners[0].name).toBe("The Glass Key");
  });

  it("asks first when the open project has unsaved changes, and does nothing without an example", async () => {
    h = await setUpHarness();
    await openBoards([board("mine")]);
    h.editTitle("unsaved");
    await h.commands.loadStoryExample(undefined);
    expect(h.commands.guard.getState().open).toBe(false);
    await h.commands.loadStoryExample(example);
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "open" });
    expect(h.session.store.get().activeId).toBe("mine");
  });
});

describe("text still held by an open editor", () => {
  const prose = "<p>She ran.</p>";

  /**
   * An editor on the third slot holding prose it hands over when flushed, to
   * whatever board is shown by then, as a request without a card uid does.
   */
  async function holdProse() {
    const { registerBeatWriterFlush } = await import("../store/beatWriterFlush");
    let held = true;
    return registerBeatWriterFlush(() => {
      if (!held) return;
      held = false;
      h.session.store.set((s) => ({ board: { ...s.board, slotNotes: s.board.slotNotes.map((n, i) => (i === 2 ? prose : n)) } }));
    });
  }

  async function afterCommand(command: () => Promise<unknown>) {
    const stop = await holdProse();
    await command();
    // What the editor would hand over when it closes later.
    (await import("../store/flushEditors")).flushEditors();
    stop();
    return h.m.boardsForSave(h.session.store.get());
  }

  const holding = (boards: Board[]) => boards.filter((b) => b.notes?.includes(prose)).map((b) => b.id);

  it.each([
    ["switching to another board", () => h.m.switchBoard(h.session, "b"), ["a"]],
    ["adding a board", () => h.m.addThread(h.session), ["a"]],
    ["deleting the board it was typed on", () => h.m.deleteBoard(h.session, "a"), []],
  ])("reaches the board it was typed on, and no other, before %s", async (_case, command, expected) => {
    h = await setUpHarness();
    await openBoards([board("a"), board("b")]);
    expect(holding(await afterCommand(command))).toEqual(expected);
  });

  // The prose counts as a change, so the guarded commands ask first and are answered "without Saving".
  const withoutSaving = (command: () => Promise<void>) => async () => {
    await command();
    await h.commands.guard.discard();
  };

  it.each([
    ["a new project", () => h.commands.newProject()],
    ["an example", withoutSaving(() => h.commands.loadStoryExample({ title: "Tour", planners: [board("demo-one")] }))],
    ["another project file", withoutSaving(() => h.commands.openProjectAtPath(`${documents}/Other.qlrc`))],
  ])("never lands on %s that replaces the open project", async (_case, command) => {
    h = await setUpHarness();
    await openBoards([board("a")]);
    h.shell.fs.write(`${documents}/Other.qlrc`, JSON.stringify({ version: 1, planners: [board("other")], activeId: "other" }));
    const boards = await afterCommand(command);
    expect(boards.map((b) => b.id)).not.toContain("a");
    expect(holding(boards)).toEqual([]);
  });
});
