import type { WritingRecorder } from "../records/writingRecord";
import { namedPipe } from "../../test/fakeShell";
import { board, documents, setUpHarness, type Harness } from "./testing/projectHarness";
import { maxProjectFileBytes } from "./fileBounds";
import { startProjectSession } from "./useProjectCommands";

let h: Harness;
afterEach(() => h.stop());

const project = (name = "Novel") =>
  JSON.stringify({ version: 1, planners: [board("nb-1", { name })], activeId: "nb-1", charNotes: { Ann: "brave" } });

/** Opens a project from a file in Documents and makes one edit the mark counts. */
async function openEdited(name = "Novel") {
  const path = `${documents}/${name}.qlrc`;
  h.shell.fs.write(path, project(name));
  await h.commands.openProjectAtPath(path);
  h.settle();
  h.editTitle("an unsaved edit");
  expect(h.session.store.get().unsaved).toBe(true);
  return path;
}

const saveDialogs = () => h.shell.callsTo("plugin:dialog|save");
const openDialogs = () => h.shell.callsTo("plugin:dialog|open");

describe("save and save as", () => {
  it("asks for a path right after New, suggesting Board.qlrc, and then saves to that path", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    const state = h.session.store.get();
    expect(state.board.slots.map((c) => c?.id ?? null)).toEqual([null, null, null, -1]);
    expect(state.board.chapterTitles).toEqual(["Track 1", null, null, "Orphan Scenes"]);
    expect(state.board.actMarkers).toEqual([1, 2]);
    // The track of loose scenes starts folded, its blank card out of sight until the writer opens it.
    expect(state.collapsedTracks).toEqual([3]);

    h.settle();
    h.editTitle("Opening");
    h.shell.dialogs.answer(`${documents}/Board.qlrc`);
    await h.commands.saveProject();
    expect(saveDialogs()[0].defaultPath).toBe("Board.qlrc");
    expect(JSON.parse(h.shell.fs.read(`${documents}/Board.qlrc`)!).planners[0].titles[0]).toBe("Opening");
    expect(h.session.document.get()).toMatchObject({ path: `${documents}/Board.qlrc`, name: "Board.qlrc" });
    expect(h.session.store.get().unsaved).toBe(false);
    expect(h.session.recentFiles.getState().files[0]).toMatchObject({ path: `${documents}/Board.qlrc`, meta: { tracks: 1, scenes: 1 } });

    h.editTitle("Opening, revised");
    await h.commands.saveProject();
    expect(saveDialogs()).toHaveLength(1);
    expect(JSON.parse(h.shell.fs.read(`${documents}/Board.qlrc`)!).planners[0].titles[0]).toBe("Opening, revised");
  });

  it.each([
    ["Act: One?", "Act One.qlrc"],
    ["///", "My Story.qlrc"],
    [' <Novel> | "draft" ', 'Novel  draft.qlrc'],
  ])("suggests a file name without forbidden characters for the board %j", async (name, suggested) => {
    h = await setUpHarness();
    expect(h.m.suggestedFileName([{ name }])).toBe(suggested);
    expect(h.m.suggestedFileName([])).toBe("My Story.qlrc");
  });

  it("writes the board's notes file whole once the project is saved, and not before", async () => {
    h = await setUpHarness();
    const path = await openEdited();
    const notesFile = `${h.shell.dirs.appLocalData}/pv-slotnotes-v1-nb-1.json`;
    h.session.store.set((s) => ({ board: { ...s.board, slotNotes: s.board.slotNotes.map((n, i) => (i === 0 ? "Written before the save." : n)) } }));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(h.shell.fs.read(notesFile) ?? "").not.toContain("Written before the save.");
    await h.commands.saveProject();
    expect(JSON.parse(h.shell.fs.read(path)!).planners[0].notes[0]).toBe("Written before the save.");
    await vi.waitFor(() => expect(JSON.parse(h.shell.fs.read(notesFile)!)[0]).toBe("Written before the save."));
  });

  it("falls back to Save As when the write to the known path fails", async () => {
    h = await setUpHarness();
    const path = await openEdited();
    h.shell.failOn("plugin:fs|write_text_file", "Permission denied", (args) => args.path === path);
    h.shell.dialogs.answer(`${documents}/Copy.qlrc`);
    await h.commands.saveProject();
    expect(saveDialogs()).toHaveLength(1);
    expect(h.session.document.get().path).toBe(`${documents}/Copy.qlrc`);
    expect(h.session.store.get().unsaved).toBe(false);
  });

  describe("a file another window or program saved since this one opened or saved it", () => {
    /** Answers the next "File Changed" question, once asked, with Overwrite or Cancel; the names asked about. */
    function answerFileChanged(overwrite: boolean): string[] {
      const asked: string[] = [];
      const stop = h.session.fileChanged.subscribe(() => {
        const name = h.session.fileChanged.getState();
        if (name === null) return;
        asked.push(name);
        stop();
        h.session.fileChanged.answer(overwrite);
      });
      return asked;
    }
    const savedTitle = (path: string) => JSON.parse(h.shell.fs.read(path)!).planners[0].titles[0];

    it("is kept on Cancel, replaced on Overwrite, and the file this window wrote is saved over without a question", async () => {
      h = await setUpHarness();
      const path = await openEdited();
      const theirs = project("Saved by the other window");
      h.shell.fs.write(path, theirs);

      const cancelled = answerFileChanged(false);
      await h.commands.saveProject();
      expect(cancelled).toEqual(["Novel.qlrc"]);
      expect(h.shell.fs.read(path)).toBe(theirs);
      expect(h.session.store.get().unsaved).toBe(true);
      expect(saveDialogs()).toHaveLength(0);

      const overwritten = answerFileChanged(true);
      await h.commands.saveProject();
      expect(overwritten).toEqual(["Novel.qlrc"]);
      expect(savedTitle(path)).toBe("an unsaved edit");
      expect(h.session.store.get().unsaved).toBe(false);
      expect(h.session.fileChanged.getState()).toBeNull();

      // Its own save is now the file it knows: the next save asks nothing.
      const unasked = answerFileChanged(false);
      h.editTitle("a second edit");
      await h.commands.saveProject();
      expect(unasked).toEqual([]);
      expect(savedTitle(path)).toBe("a second edit");
    });

    it.each([
      ["opened from its path", async () => openEdited()],
      [
        "saved through Save As",
        async () => {
          await h.commands.newProject();
          h.settle();
          h.editTitle("an unsaved edit");
          h.shell.dialogs.answer(`${documents}/Novel.qlrc`);
          await h.commands.saveProject();
          h.editTitle("an unsaved edit, again");
          return `${documents}/Novel.qlrc`;
        },
      ],
    ])("is asked about when the file was %s, also after a reload of the view", async (_, start) => {
      h = await setUpHarness();
      const path = await start();
      h.m.isFirstPlannerMount();
      await h.flush();
      h = await h.reloadView();
      await h.mount();
      h.settle();
      const theirs = project("Saved by the other window");
      h.shell.fs.write(path, theirs);

      const asked = answerFileChanged(false);
      await h.commands.saveProject();
      expect(asked).toEqual(["Novel.qlrc"]);
      expect(h.shell.fs.read(path)).toBe(theirs);
      expect(h.session.store.get().unsaved).toBe(true);
    });
  });

  it("keeps the mark when the writer edits while the file is being written", async () => {
    h = await setUpHarness();
    await openEdited();
    h.shell.setLatency((command) => (command === "plugin:fs|write_text_file" ? 30 : 0));
    const saving = h.commands.saveProject();
    await new Promise((resolve) => setTimeout(resolve, 5));
    h.editTitle("typed during the save");
    await saving;
    expect(h.session.store.get().unsaved).toBe(true);
  });

  it("opens without a question when Open is given while a save that leaves nothing unsaved is being written", async () => {
    h = await setUpHarness();
    await openEdited();
    h.shell.fs.write(`${documents}/Other.qlrc`, project("Other"));
    h.shell.setLatency((command) => (command === "plugin:fs|write_text_file" ? 30 : 0));
    const saving = h.commands.saveProject();
    h.shell.dialogs.answer(`${documents}/Other.qlrc`);
    await Promise.all([saving, h.commands.openProjectGuarded()]);
    expect(h.commands.guard.getState().open).toBe(false);
    expect(h.session.store.get().planners[0].name).toBe("Other");
    expect(h.session.store.get().unsaved).toBe(false);
  });

  it("saves once when Save is pressed again while a save is under way", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.shell.dialogs.answer(`${documents}/Once.qlrc`);
    await Promise.all([h.commands.saveProject(), h.commands.saveProject()]);
    expect(saveDialogs()).toHaveLength(1);
    expect(h.shell.dialogs.pending()).toBe(0);
  });

  it("changes nothing when the save dialog of Save As is cancelled", async () => {
    h = await setUpHarness();
    const path = await openEdited();
    h.shell.dialogs.answer(null);
    await h.commands.saveProjectAs();
    expect(h.session.document.get().path).toBe(path);
    expect(h.session.store.get().unsaved).toBe(true);
    expect(h.alerts).toEqual([]);
  });

  it.each([
    ["Save As", (c: Harness["commands"]) => c.saveProjectAs()],
    ["Save of a project without a file", (c: Harness["commands"]) => c.saveProject()],
  ])("%s to a name the shell refuses tells the writer why and keeps the changes marked", async (_, save) => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.settle();
    h.editTitle("an unsaved edit");
    const refusal = "the chosen name is not UTF-8 text: Caf\uFFFD.qlrc";
    h.shell.failOn("plugin:dialog|save", refusal);
    await save(h.commands);
    expect(h.alerts).toEqual([refusal]);
    expect(h.session.document.get().path).toBeNull();
    expect(h.session.store.get().unsaved).toBe(true);
    expect(h.session.recentFiles.getState().files).toEqual([]);
  });
});

describe("opening", () => {
  it("changes nothing and shows nothing else when the open dialog is cancelled", async () => {
    h = await setUpHarness();
    const path = await openEdited();
    h.session.mark.clear();
    const state = h.session.store.get();
    h.shell.dialogs.answer(null);
    await h.commands.openProjectGuarded();
    expect(h.session.store.get()).toBe(state);
    expect(h.session.document.get().path).toBe(path);
    expect(h.shell.calls.filter((c) => c.command.startsWith("plugin:dialog"))).toHaveLength(1);
    expect(h.alerts).toEqual([]);
  });

  it("opens the chosen file, takes its path and name, and lists it once at the top of the recent files", async () => {
    h = await setUpHarness();
    h.shell.fs.write(`${documents}/A.qlrc`, project("A"));
    h.shell.fs.write(`${documents}/B.qlrc`, project("B"));
    h.shell.dialogs.answer(`${documents}/A.qlrc`, `${documents}/B.qlrc`, `${documents}/A.qlrc`);
    for (let i = 0; i < 3; i++) await h.commands.openProjectFile();
    expect(h.session.recentFiles.getState().files.map((f) => f.name)).toEqual(["A.qlrc", "B.qlrc"]);
    expect(h.session.document.get()).toMatchObject({ path: `${documents}/A.qlrc`, name: "A.qlrc", isDemo: false });
    expect(h.session.store.get().planners[0].name).toBe("A");
  });

  it("alerts and drops a recent file that is gone", async () => {
    h = await setUpHarness();
    h.session.recentFiles.addRecentFile(`${documents}/Gone.qlrc`, "Gone.qlrc");
    await h.commands.openRecentFile({ path: `${documents}/Gone.qlrc` });
    expect(h.alerts).toEqual(["That file could no longer be found — it may have been moved or deleted."]);
    expect(h.session.recentFiles.getState().files).toEqual([]);
  });
});

describe("a file that is not a regular one", () => {
  const pipe = `${documents}/Piped.qlrc`;
  it.each([
    ["chosen in the open dialog", () => (h.shell.dialogs.answer(pipe), h.commands.openProjectFile())],
    ["opened from its recent tile", () => h.commands.openRecentFile({ path: pipe })],
  ])("is refused when %s with a message naming it, the open project and the recent entry kept", async (_case, openIt) => {
    h = await setUpHarness();
    const path = await openEdited();
    h.session.mark.clear();
    const state = h.session.store.get();
    h.session.recentFiles.addRecentFile(pipe, "Piped.qlrc");
    h.shell.fs.write(pipe, namedPipe);
    await openIt();
    expect(h.alerts).toEqual(['"Piped.qlrc" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.']);
    expect(h.session.document.get().path).toBe(path);
    expect(h.session.store.get()).toBe(state);
    expect(h.session.recentFiles.getState().files.map((f) => f.path)).toContain(pipe);
  });
});

describe("the unsaved-changes guard", () => {
  it("Cancel forgets the command and keeps the project with its changes", async () => {
    h = await setUpHarness();
    const path = await openEdited();
    await h.commands.openProjectGuarded();
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "open" });
    h.commands.guard.cancel();
    expect(h.commands.guard.getState().open).toBe(false);
    expect(openDialogs()).toHaveLength(0);
    expect(h.session.document.get().path).toBe(path);
    expect(h.session.store.get().unsaved).toBe(true);
  });

  it("Open without Saving runs the command; a cancelled open dialog still leaves the changes marked", async () => {
    h = await setUpHarness();
    await openEdited();
    await h.commands.openProjectGuarded();
    h.shell.dialogs.answer(null);
    await h.commands.guard.discard();
    expect(openDialogs()).toHaveLength(1);
    expect(h.session.store.get().unsaved).toBe(true);

    h.shell.fs.write(`${documents}/Other.qlrc`, project("Other"));
    await h.commands.openProjectGuarded();
    h.shell.dialogs.answer(`${documents}/Other.qlrc`);
    await h.commands.guard.discard();
    expect(h.session.store.get().planners[0].name).toBe("Other");
    expect(h.session.store.get().unsaved).toBe(false);
  });

  it("Save & Open whose save dialog is cancelled keeps the project and shows the dialog again", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.settle();
    h.editTitle("not saved yet");
    await h.commands.openProjectGuarded();
    h.shell.dialogs.answer(null);
    await h.commands.guard.saveAndContinue();
    expect(saveDialogs()).toHaveLength(1);
    expect(openDialogs()).toHaveLength(0);
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "open" });
    expect(h.session.store.get().board.slotTitles[0]).toBe("not saved yet");

    h.shell.dialogs.answer(`${documents}/Saved.qlrc`, null);
    await h.commands.guard.saveAndContinue();
    expect(h.shell.fs.exists(`${documents}/Saved.qlrc`)).toBe(true);
    expect(openDialogs()).toHaveLength(1);
    expect(h.commands.guard.getState().open).toBe(false);
  });

  it("Close Project asks in its closing form, and Close without Saving shows the start screen", async () => {
    h = await setUpHarness();
    await openEdited();
    await h.commands.closeProject();
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "closeProject" });
    await h.commands.guard.discard();
    const state = h.session.store.get();
    expect(state.startScreen).toBe(true);
    expect(state.planners).toEqual([]);
    expect(state.unsaved).toBe(false);
    expect(h.session.document.get().path).toBeNull();
    expect(localStorage.getItem("pv-project-closed")).toBe("1");
  });
});

describe("the unsaved-changes mark", () => {
  it("counts edits of project records and the board list, not the page's own writes after a load", async () => {
    h = await setUpHarness();
    await openEdited();
    h.session.mark.clear();
    h.session.store.set((s) => ({ records: { ...s.records, charNotes: { Ann: "braver" } } }));
    expect(h.session.store.get().unsaved).toBe(true);

    h.session.mark.clear();
    h.session.store.set((s) => ({ planners: [...s.planners] }));
    expect(h.session.store.get().unsaved).toBe(false);
    h.m.renameBoard(h.session, "nb-1", "Renamed");
    expect(h.session.store.get().unsaved).toBe(true);

    await h.commands.newProject();
    h.editTitle("a bind-rule write just after the load");
    expect(h.session.store.get().unsaved).toBe(false);
  });

  it("counts a change of the writing record", async () => {
    h = await setUpHarness();
    await openEdited();
    h.session.mark.clear();
    await (h.session.recorder as WritingRecorder).setRecordTracking(true);
    expect(h.session.store.get().unsaved).toBe(true);
    expect((await h.commands.buildFile()).trackWritingRecord).toBe(true);
  });

  it("counts a version the writer saves of a beat, which closing the project would remove", async () => {
    h = await setUpHarness();
    await openEdited();
    h.session.mark.clear();
    const { openBeatVersions } = await import("../writing/versions/beatVersions");
    const versions = openBeatVersions("beat-1", async () => []);
    await versions.update((list) => [{ ts: 1, label: "Snapshot 10:00", html: "<p>kept</p>" }, ...list]);
    expect(h.session.store.get().unsaved).toBe(true);
  });

  it("survives the page being mounted again", async () => {
    h = await setUpHarness();
    await openEdited();
    await h.flush();
    h.m.isFirstPlannerMount();
    await h.m.mountPlanner(h.session.store);
    h.settle();
    expect(h.session.store.get().board.slotTitles[0]).toBe("an unsaved edit");
    expect(h.session.store.get().unsaved).toBe(true);
  });

  it("Close Project leaves the start screen shown when the page is mounted again", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    await h.commands.closeProject();
    h.m.isFirstPlannerMount();
    await h.m.mountPlanner(h.session.store);
    expect(h.session.store.get().startScreen).toBe(true);
    expect(Object.keys(localStorage).filter((k) => k.startsWith("pv-") && k !== "pv-project-closed" && k !== "pv-recents-v1")).toEqual([]);
  });
});

describe("recent files", () => {
  it("keeps twelve entries, newest first, the thirteenth save dropping the oldest", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    for (let i = 1; i <= 13; i++) {
      h.shell.dialogs.answer(`${documents}/F${i}.qlrc`);
      await h.commands.saveProjectAs();
    }
    const names = h.session.recentFiles.getState().files.map((f) => f.name);
    expect(names).toHaveLength(12);
    expect(names[0]).toBe("F13.qlrc");
    expect(names).not.toContain("F1.qlrc");
    await h.flush();
    const stored = JSON.parse(h.shell.fs.read(`${h.shell.dirs.appLocalData}/pv-recent-files-v1.json`)!);
    expect(stored.map((f: { name: string }) => f.name)).toEqual(names);
  });

  it("reads the list without broken entries, greys missing files and fills in missing statistics", async () => {
    h = await setUpHarness();
    h.shell.fs.write(`${documents}/Here.qlrc`, project("Here"));
    h.shell.fs.write(
      `${h.shell.dirs.appLocalData}/pv-recent-files-v1.json`,
      JSON.stringify([
        { path: `${documents}/Here.qlrc`, name: "Here.qlrc", savedAt: "2026-01-01T00:00:00.000Z" },
        { name: "no path" },
        { path: `${documents}/Gone.qlrc`, name: "Gone.qlrc", savedAt: "2026-01-01T00:00:00.000Z" },
        { path: `${documents}/Huge.qlrc`, name: "Huge.qlrc", savedAt: "2026-01-01T00:00:00.000Z" },
      ]),
    );
    // A file above the project file's bound, which no open would take, is never read for its tile.
    h.shell.fs.write(`${documents}/Huge.qlrc`, " ".repeat(maxProjectFileBytes + 1));
    const recent = h.session.recentFiles;
    await recent.load();
    expect(recent.getState().files.map((f) => f.name)).toEqual(["Here.qlrc", "Gone.qlrc", "Huge.qlrc"]);
    await recent.check(() => true);
    expect([...recent.getState().missing]).toEqual([`${documents}/Gone.qlrc`]);
    expect(recent.getState().files.map((f) => f.meta)).toEqual([{ tracks: 1, chapters: 0, scenes: 2, words: 0 }, undefined, undefined]);
    expect(h.shell.callsTo("plugin:fs|read_text_file").map((c) => c.path)).not.toContain(`${documents}/Huge.qlrc`);

    const mounted = h.m.createProjectSession({ store: h.session.store, recentFiles: h.m.createRecentFiles() });
    const stop = startProjectSession(mounted, h.m.createRecentBoards(h.session.store));
    await vi.waitFor(() => expect(mounted.recentFiles.getState().missing.size).toBe(1));
    stop();

    const stale = h.m.createRecentFiles();
    await stale.load();
    await stale.check(() => false);
    expect(stale.getState().missing.size).toBe(0);
  });
});

describe("the window's close request", () => {
  const prose = "<p>The last words.</p>";
  const destroyed = () => !h.shell.windows().some((w) => w.label === "main");
  const notesFile = (boardId: string) => `${h.shell.dirs.appLocalData}/pv-slotnotes-v1-${boardId}.json`;

  /** A beat writer on the first slot with prose typed that it has not handed to the board yet. */
  async function typeInWriter() {
    const { registerBeatWriterFlush } = await import("../store/beatWriterFlush");
    return registerBeatWriterFlush(() =>
      h.session.store.set((s) => ({ board: { ...s.board, slotNotes: s.board.slotNotes.map((n, i) => (i === 0 ? prose : n)) } })),
    );
  }

  it("closes the window at once when nothing is unsaved", async () => {
    h = await setUpHarness();
    await openEdited();
    h.session.mark.clear();
    await h.commands.closeWindow();
    expect(h.commands.guard.getState().open).toBe(false);
    expect(h.shell.callsTo("plugin:window|destroy")).toEqual([{ label: "main" }]);
  });

  it("takes the writer's prose first, so that a close right after typing asks in the window's form", async () => {
    h = await setUpHarness();
    await openEdited();
    h.session.mark.clear();
    const stop = await typeInWriter();
    await h.commands.closeWindow();
    stop();
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "closeWindow" });
    expect(h.session.store.get().board.slotNotes[0]).toBe(prose);
    expect(destroyed()).toBe(false);
  });

  it("Close without Saving closes after the prose reached the working copy; Cancel keeps the window", async () => {
    h = await setUpHarness();
    await openEdited();
    const stop = await typeInWriter();
    await h.commands.closeWindow();
    h.commands.guard.cancel();
    expect(destroyed()).toBe(false);
    expect(h.session.store.get().unsaved).toBe(true);

    await h.commands.closeWindow();
    await h.commands.guard.discard();
    stop();
    expect(destroyed()).toBe(true);
    expect(h.session.store.get().unsaved).toBe(false);
    expect(JSON.parse(h.shell.fs.read(notesFile("nb-1"))!)[0]).toBe(prose);
  });

  it("Save & Close saves as File › Save does and closes only once nothing is left unsaved", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.settle();
    h.editTitle("never saved");
    await h.commands.closeWindow();
    h.shell.dialogs.answer(null);
    await h.commands.guard.saveAndContinue();
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "closeWindow" });
    expect(destroyed()).toBe(false);

    h.shell.dialogs.answer(`${documents}/Closing.qlrc`);
    await h.commands.guard.saveAndContinue();
    expect(JSON.parse(h.shell.fs.read(`${documents}/Closing.qlrc`)!).planners[0].titles[0]).toBe("never saved");
    expect(destroyed()).toBe(true);
  });
});
