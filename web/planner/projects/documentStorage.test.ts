import { noDocument } from "./projectDocument";
import { board, documents, setUpHarness, type Harness } from "./testing/projectHarness";
import { readStoredDocument } from "./documentStorage";

let h: Harness;
afterEach(() => h.stop());

const collaborator = { name: "Bea", createdAt: "2026-11-02T10:00:00.000Z", sessionNotes: "act two" };
const baseSnapshot = { slots: 3, titles: ["Arrival"] };

/** Opens a collaboration copy from Documents and makes one edit the mark counts. */
async function openEditedCopy(name = "Novel") {
  const path = `${documents}/${name}.qlrc`;
  const file = { version: 1, planners: [board("nb-1", { name })], activeId: "nb-1", collaborator, baseSnapshot };
  h.shell.fs.write(path, JSON.stringify(file));
  await h.commands.openProjectAtPath(path);
  h.settle();
  h.editTitle("an unsaved edit");
  return path;
}

/** Ends the page's first mount in this run, then reloads the view and mounts the page again. */
async function reloadAndMount() {
  h.m.isFirstPlannerMount();
  await h.flush();
  h = await h.reloadView();
  await h.mount();
  h.settle();
}

describe("the project document across a reload of the view", () => {
  it("keeps the file, the collaborator and the unsaved mark, so Close Project asks and Save & Close saves to the file", async () => {
    h = await setUpHarness();
    const path = await openEditedCopy();
    const before = h.session.document.get();
    await reloadAndMount();

    expect(h.session.document.get()).toEqual(before);
    expect(h.session.store.get()).toMatchObject({ unsaved: true, startScreen: false });
    expect(h.session.store.get().board.slotTitles[0]).toBe("an unsaved edit");

    await h.commands.closeProject();
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "closeProject" });
    expect(h.session.store.get().startScreen).toBe(false);
    expect(localStorage.getItem("pv-planners-v1")).toContain("an unsaved edit");

    await h.commands.guard.saveAndContinue();
    expect(h.shell.callsTo("plugin:dialog|save")).toEqual([]);
    const saved = JSON.parse(h.shell.fs.read(path)!);
    expect(saved.planners[0].titles[0]).toBe("an unsaved edit");
    expect(saved.collaborator).toEqual(collaborator);
    expect(saved.baseSnapshot).toEqual(baseSnapshot);
    expect(h.session.store.get().startScreen).toBe(true);
  });

  it("keeps nothing of a project that was replaced or closed", async () => {
    h = await setUpHarness();
    await openEditedCopy("First");
    const kept = () => Object.keys(localStorage).filter((key) => key.startsWith("pv-project-document-v1-"));
    expect(kept()).toEqual(["pv-project-document-v1-nb-1"]);

    h.shell.fs.write(`${documents}/Second.qlrc`, JSON.stringify({ version: 1, planners: [board("nb-2")], activeId: "nb-2" }));
    h.session.mark.clear();
    await h.commands.openProjectAtPath(`${documents}/Second.qlrc`);
    expect(kept()).toEqual(["pv-project-document-v1-nb-2"]);
    expect(JSON.parse(localStorage.getItem("pv-project-document-v1-nb-2")!)).toMatchObject({
      path: `${documents}/Second.qlrc`,
      collaborator: null,
      unsaved: false,
    });

    await h.commands.closeProject();
    expect(kept()).toEqual([]);
    await reloadAndMount();
    expect(h.session.store.get().startScreen).toBe(true);
    expect(h.session.document.get()).toEqual(noDocument);
  });

  it("reloads the project as it was when the stored value is malformed", async () => {
    h = await setUpHarness();
    await openEditedCopy();
    h.m.isFirstPlannerMount();
    await h.flush();
    localStorage.setItem("pv-project-document-v1-nb-1", "{not json");
    h.shell.fs.write(`${h.shell.dirs.appLocalData}/pv-open-project-v1.json`, JSON.stringify({ projectKey: "nb-1", document: { path: 7 } }));
    h = await h.reloadView();
    await h.mount();
    expect(h.session.store.get().board.slotTitles[0]).toBe("an unsaved edit");
    expect(h.session.document.get()).toEqual(noDocument);
    expect(h.session.store.get().unsaved).toBe(false);
  });
});

describe("a stored document read back", () => {
  const sound = { path: "/home/writer/Documents/A.qlrc", name: "A.qlrc", isDemo: false, collaborator: null, baseSnapshot: null, stamp: "12:1", unsaved: true };

  it.each([
    ["a sound value", sound, sound],
    ["a collaborator with its notes", { ...sound, collaborator }, { ...sound, collaborator }],
    ["a collaborator's unknown fields", { ...sound, collaborator: { ...collaborator, extra: 1 } }, { ...sound, collaborator }],
    ["a base snapshot", { ...sound, baseSnapshot }, { ...sound, baseSnapshot }],
    ["a value kept before the file's stamp was", { ...sound, stamp: undefined }, { ...sound, stamp: null }],
    ["a stamp that is not a text", { ...sound, stamp: 12 }, null],
    ["not an object", ["/a.qlrc"], null],
    ["nothing", null, null],
    ["a path that is not a text", { ...sound, path: 5 }, null],
    ["a name that is not a text", { ...sound, name: { text: "A" } }, null],
    ["an unsaved mark that is not a flag", { ...sound, unsaved: "yes" }, null],
    ["no unsaved mark", { ...sound, unsaved: undefined }, null],
    ["an example flag that is not a flag", { ...sound, isDemo: 1 }, null],
    ["a collaborator without a name", { ...sound, collaborator: { createdAt: collaborator.createdAt } }, null],
    ["a base snapshot that is a list", { ...sound, baseSnapshot: [1, 2] }, null],
  ])("%s", (_case, stored, expected) => {
    expect(readStoredDocument(stored)).toEqual(expected);
  });
});
