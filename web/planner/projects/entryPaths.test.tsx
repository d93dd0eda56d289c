// Every way a project comes in, followed by a save: the saved file must pass
// the open check and open again. Names such as "__proto__" are the writer's
// own text on every path, and come back with the file.

import { act, renderHook } from "@testing-library/react";
import type { Board } from "../records/boardRecord";
import { board, documents, setUpHarness, type Harness } from "./testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());

const startPath = `${documents}/Start.qlrc`;

async function openStart(fields: Partial<Board> = {}) {
  h = await setUpHarness();
  h.shell.fs.write(startPath, JSON.stringify({ version: 1, planners: [board("b1", { name: "Start", ...fields })], activeId: "b1" }));
  await h.commands.openProjectAtPath(startPath);
  h.settle();
}

/** Saves the open project as a save would, checks the text as opening does, and opens it again. */
async function saveAndReopen(name = "Saved.qlrc") {
  const text = h.m.projectFileText(await h.commands.buildFile());
  expect(h.m.checkProjectText(text)).toMatchObject({ ok: true });
  const path = `${documents}/${name}`;
  h.shell.fs.write(path, text);
  // Saved: nothing is left to ask about before the file is opened.
  h.session.mark.clear();
  await h.commands.openProjectAtPath(path);
  expect(h.alerts).toEqual([]);
  expect(h.session.document.get().name).toBe(name);
  return h.session.store.get();
}

const controls = () => ({ ...h.commands, session: h.session });

const outline = (text: string, name: string) => async () => {
  const { useImports } = await import("../import/useImports");
  const { result } = renderHook(() => useImports(controls()));
  h.shell.fs.write(`${documents}/${name}`, text);
  h.shell.dialogs.answer(`${documents}/${name}`);
  await act(async () => result.current.commands.importOutline());
  await vi.waitFor(() => expect(h.session.store.get().planners[0]?.name).not.toBe("Start"));
};

const scrivener = async () => {
  const { useImports } = await import("../import/useImports");
  const { result } = renderHook(() => useImports(controls()));
  const item = (uuid: string, type: string, title: string, children = "") =>
    `<BinderItem UUID="${uuid}" Type="${type}"><Title>${title}</Title>${children && `<Children>${children}</Children>`}</BinderItem>`;
  const binder = `<ScrivenerProject><Binder>${item("D", "DraftFolder", "Draft", item("C", "Folder", "__proto__", item("S", "Text", "Scene")))}</Binder></ScrivenerProject>`;
  h.shell.fs.write(`${documents}/Novel.scriv/Novel.scrivx`, binder);
  h.shell.fs.write(`${documents}/Novel.scriv/Files/Data/S/content.rtf`, "{\\rtf1 It was dark.\\par}");
  h.shell.dialogs.answer(`${documents}/Novel.scriv`);
  await act(async () => result.current.commands.importScrivener());
  await vi.waitFor(() => expect(result.current.element).not.toBeNull());
  const { onImport, groups } = result.current.element!.props as { onImport: (b: unknown[]) => void; groups: { node: unknown }[] };
  await act(async () => onImport([{ name: "Manuscript", groups: [{ node: groups[0].node, chapterUuids: new Set(["C"]) }] }]));
  await vi.waitFor(() => expect(h.session.store.get().planners[0]?.name).toBe("Manuscript"));
};

const template = async () => {
  const { templateOperations } = await import("../templates/templateCommands");
  const ops = templateOperations(h.session.store, h.session.alert);
  const structure = { category: "structure" as const, name: "Arc", slots: 2, beats: ["Rise", "Fall"], actMarkers: [1], actLabels: ["One", "Two"] };
  expect(ops.insertTemplate(structure)).toBe(true);
  expect(await ops.newBoardFromTemplate(structure)).not.toBeNull();
};

const customTemplate = async () => {
  const { applyCustomTemplate } = await import("../templates/customTemplates");
  const plannerData = JSON.stringify({ slotIds: [-1], titles: ["From a template"], slotChapterTags: ["__proto__"], chapterOrder: ["__proto__"] });
  const made = { id: "t1", name: "Mine", description: "", createdAt: 1, slots: 1, beats: [], beatDescriptions: [], actMarkers: [], actLabels: null, includesCards: true, plannerData };
  expect(await applyCustomTemplate(h.session.store, made, h.session.alert)).toBe(true);
};

const dashboard = async () => {
  const { applyDashboardMessage } = await import("../goals/applyDashboardMessage");
  const ns = h.session.store.get().projectKey;
  for (const message of [
    { type: "char-add", name: "__proto__" },
    { type: "char-color", name: "__proto__", color: "#123456" },
    { type: "char-notes", name: "__proto__", notes: "Hidden in plain sight" },
    { type: "char-profile", name: "__proto__", entries: [{ id: "m1", type: "fear", text: "Being named" }] },
    { type: "loc-add", name: "__proto__" },
    { type: "loc-profile", name: "__proto__", profile: { notes: "A quiet room", photo: null, entries: [] } },
    { type: "sq-update", payload: [{ id: "sq-1", text: "Who?" }] },
  ]) {
    h.session.store.set((s) => applyDashboardMessage(s, { ...message, ns }));
  }
};

describe("a project that came in saves a file that opens again", () => {
  it.each([
    ["a new project", () => h.commands.newProject()],
    [
      "a starter",
      async () => {
        const [{ newProjectFromTemplate }, { projectStarters }] = await Promise.all([import("../templates/useNewProjectDialog"), import("../templates/projectStarters")]);
        await newProjectFromTemplate(h.commands, projectStarters.find((s) => s.tracks && s.tracks.length > 1) ?? projectStarters[1]);
      },
    ],
    ["an OPML outline", outline('<opml><body><outline text="__proto__"><outline text="A" _note="One"/></outline></body></opml>', "Tale.opml")],
    ["a MultiMarkdown outline", outline("# __proto__\n## A\nProse.\n", "tale.md")],
    ["a Scrivener package", scrivener],
    [
      "an example",
      async () => {
        const { loadStoryExample } = await import("../templates/storyExamples");
        await h.commands.loadStoryExample(await loadStoryExample("Hamlet"));
      },
    ],
    ["a structure template inserted and made a board", template],
    ["a custom template with its cards", customTemplate],
    ["dashboard edits under the name __proto__", dashboard],
  ])("%s", async (_path, bringIn) => {
    await openStart();
    await bringIn();
    expect(h.alerts).toEqual([]);
    await h.flush();
    const shape = (file: Awaited<ReturnType<Harness["commands"]["buildFile"]>>) => ({
      boards: file.planners.map((b) => [b.id, b.name, b.slotIds.length, b.titles, b.slotChapterTags]),
      records: [file.charProfiles, file.charNotes, file.charColors, file.locationProfiles, file.extraChars, file.extraLocations, file.storyQuestions.map((q) => q.id)],
    });
    const saved = shape(await h.commands.buildFile());
    await saveAndReopen();
    expect(shape(await h.commands.buildFile())).toEqual(saved);
  });
});

describe("__proto__ as a name through the planner's own controls", () => {
  it("keeps a character, a location, a chapter and an act of that name across a save and reopen", async () => {
    await openStart({ slotIds: [-1, -1, null], sceneChars: [["__proto__"], null, null] });
    const [{ quickAdd }, { assignChapter }, { setSlotMotivations }] = await Promise.all([
      import("../menu/quickAdd"),
      import("../board/assignChapter"),
      import("../board/slotOperations"),
    ]);
    const { store } = h.session;
    store.set((s) => ({ records: { ...s.records, ...quickAdd(s, "location", "__proto__")!.records } }));
    store.set((s) => assignChapter(s, 1, "__proto__", "__proto__")!);
    store.set((s) => setSlotMotivations(s, 0, { ["__proto__"]: [{ id: "m1", type: "what", text: "To be read" }] })!);
    const { withOwn } = await import("../records/ownEntries");
    store.set((s) => ({ records: { ...s.records, charColors: withOwn(s.records.charColors, "__proto__", "#654321") } }));
    await h.flush();

    const reopened = await saveAndReopen();
    const { own } = await import("../records/ownEntries");
    expect(reopened.records.extraLocs).toEqual(["__proto__"]);
    expect(own(reopened.records.charColors, "__proto__")).toBe("#654321");
    expect(own(reopened.records.charProfiles, "__proto__")).toEqual([{ id: "m1", type: "what", text: "To be read" }]);
    expect(reopened.board.slotChapterTags[1]).toBe("__proto__");
    expect(reopened.board.slotActTags[1]).toBe("__proto__");
    expect(Object.hasOwn(reopened.records.chapterActMap, "__proto__") || reopened.board.chapterOrder.includes("__proto__")).toBe(true);
    expect(Object.getPrototypeOf(reopened.records.charColors)).toBe(Object.prototype);
  });

  it("opens a file an earlier version wrote with __proto__ keys, the rest of the file kept", async () => {
    h = await setUpHarness();
    const text = JSON.stringify({ version: 1, planners: [board("b1", { name: "Old" })], activeId: "b1", extraChars: ["__proto__", "Ann"] }).replace(
      '"extraChars"',
      '"charNotes":{"__proto__":"Kept","Ann":"Also kept"},"charColors":{"__proto__":{"polluted":true}},"extraChars"',
    );
    h.shell.fs.write(`${documents}/Old.qlrc`, text);
    await h.commands.openProjectAtPath(`${documents}/Old.qlrc`);
    expect(h.alerts).toEqual([]);
    const { records } = h.session.store.get();
    expect(Object.entries(records.charNotes)).toEqual([["__proto__", "Kept"], ["Ann", "Also kept"]]);
    // A colour that is not text is dropped, the others kept.
    expect(Object.keys(records.charColors)).toEqual([]);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });
});

describe("a project over the bounds is refused on the way in, the open project kept", () => {
  it("a merge that would add more boards than a project may hold", async () => {
    const { maxBoards } = await import("./fileBounds");
    const boards = Array.from({ length: maxBoards }, (_, i) => board(`b${i + 1}`, { name: `B${i + 1}`, slotIds: [-1] }));
    h = await setUpHarness();
    h.shell.fs.write(startPath, JSON.stringify({ version: 1, planners: boards, activeId: "b1" }));
    await h.commands.openProjectAtPath(startPath);
    h.settle();
    const copy = JSON.parse(h.m.projectFileText(await h.commands.buildFile()));
    const { makeBaseSnapshot } = await import("../merge/baseSnapshot");
    copy.baseSnapshot = makeBaseSnapshot(copy);
    copy.collaborator = { name: "Robin", createdAt: "2026-01-01T00:00:00.000Z" };
    copy.planners = [...copy.planners.slice(1), board("new", { name: "New", slotIds: [-1] })];
    copy.activeId = "b2";
    h.shell.fs.write(`${documents}/robin.qlrc`, JSON.stringify(copy));

    const { useCollaboration } = await import("../merge/useCollaboration");
    const hook = renderHook(() => useCollaboration(controls()));
    const merge = () => (hook.result.current.element.props as { children: (false | null | { props: any })[] }).children[1] as { props: any };
    act(() => hook.result.current.commands.mergeStory());
    h.shell.dialogs.answer(`${documents}/robin.qlrc`);
    await act(async () => merge().props.onChooseFile());
    await vi.waitFor(() => expect(merge().props.diff).not.toBeNull());
    const added = merge().props.diff.filter((i: { kind: string }) => i.kind === "board-new");
    expect(added).toHaveLength(1);
    await act(async () => merge().props.onMerge(added.map((i: { id: string }) => i.id)));
    expect(h.alerts).toEqual(["This would make more than 500 boards, more than a project can hold, so nothing was changed."]);
    expect(h.session.store.get().planners).toHaveLength(maxBoards);
    // The dialog stays, so that fewer items can be ticked.
    expect(merge()).toBeTruthy();
  });

  it("a custom template when the project holds as many boards as it may", async () => {
    const { maxBoards } = await import("./fileBounds");
    h = await setUpHarness();
    const boards = Array.from({ length: maxBoards }, (_, i) => board(`b${i + 1}`, { slotIds: [-1] }));
    h.shell.fs.write(startPath, JSON.stringify({ version: 1, planners: boards, activeId: "b1" }));
    await h.commands.openProjectAtPath(startPath);
    const { applyCustomTemplate } = await import("../templates/customTemplates");
    const made = { id: "t1", name: "Mine", description: "", createdAt: 1, slots: 1, beats: [], beatDescriptions: [], actMarkers: [], actLabels: null, includesCards: true, plannerData: '{"slotIds":[-1]}' };
    expect(await applyCustomTemplate(h.session.store, made, h.session.alert)).toBe(false);
    expect(h.alerts).toEqual(["This would make more than 500 boards, more than a project can hold, so nothing was changed."]);
    expect(h.session.store.get().planners).toHaveLength(maxBoards);
  });

  it("a dashboard edit nested deeper than a project file may hold it", async () => {
    await openStart();
    const { applyDashboardMessage } = await import("../goals/applyDashboardMessage");
    let deep: unknown = [];
    for (let level = 0; level < 70; level++) deep = [deep];
    const before = h.session.store.get();
    const warned = vi.spyOn(console, "warn").mockImplementation(() => {});
    const after = applyDashboardMessage(before, { type: "char-profile", ns: before.projectKey, name: "Ann", entries: [{ id: "m", deep }] });
    expect(after).toBe(before);
    expect(warned).toHaveBeenCalledWith(expect.stringContaining("records nested more than 64 levels deep"));
    warned.mockRestore();
  });
});
