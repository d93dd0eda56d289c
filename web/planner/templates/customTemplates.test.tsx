import { act, fireEvent, render, screen } from "@testing-library/react";
import { board, documents, setUpHarness, type Harness } from "../projects/testing/projectHarness";
import type { CustomTemplate } from "./customTemplates";

let h: Harness;
afterEach(() => h.stop());

const data = () => h.shell.dirs.appLocalData;
const templates = () => import("./customTemplates");

async function openBoard(fields: Parameters<typeof board>[1] = {}) {
  h = await setUpHarness();
  const path = `${documents}/Novel.qlrc`;
  h.shell.fs.write(path, JSON.stringify({ version: 1, activeId: "b1", planners: [board("b1", { name: "Novel", ...fields })] }));
  await h.commands.openProjectAtPath(path);
}

const edit = (patch: (b: ReturnType<Harness["session"]["store"]["get"]>["board"]) => object) =>
  h.session.store.set((s) => ({ board: { ...s.board, ...patch(s.board) } }));

describe("a custom template's record", () => {
  it("runs to the last slot with a title or a beat description, and keeps the act markers below it", async () => {
    await openBoard({ slotIds: Array.from({ length: 14 }, () => -1), chapterTitles: ["T", ...Array.from({ length: 13 }, () => null)], actMarkers: [4, 12] });
    edit((b) => ({ slotTitles: b.slotTitles.map((_, i) => (i === 7 ? "Reversal" : null)), beatDescs: b.beatDescs.map((_, i) => (i === 9 ? "The cost lands" : null)) }));
    const { customTemplateOf } = await templates();
    const t = customTemplateOf(h.session.store.get(), "  Mine  ", "", false);
    expect([t.name, t.slots, t.beats[7], t.beatDescriptions[9], t.actMarkers, t.plannerData]).toEqual(["Mine", 10, "Reversal", "The cost lands", [4], undefined]);
  });
});

describe("a template with cards", () => {
  it("saved right after an edit makes a board with that edit, its notes and colours, also after a remount", async () => {
    await openBoard({ slotIds: [-1, -1, null], chapterTitles: ["T", null, null], notes: ["<p>Dawn</p>", null, null], sceneColors: ["#ef4444", null, null] });
    h.settle();
    edit((b) => ({ slotTitles: b.slotTitles.map((t, i) => (i === 0 ? "Just edited" : t)) }));
    const { customTemplateOf, saveCustomTemplates } = await templates();
    expect(await saveCustomTemplates([customTemplateOf(h.session.store.get(), "Snap", "", true)])).toBe(true);
    h.m.isFirstPlannerMount();
    await h.flush();
    h = await h.reloadView();
    await h.mount();
    const fresh = await templates();
    const [stored] = await fresh.readCustomTemplates();
    expect(stored.plannerData).toBeUndefined();
    expect(await fresh.applyCustomTemplate(h.session.store, stored, h.session.alert)).toBe(true);
    const state = h.session.store.get();
    expect(state.planners.map((b) => b.name)).toEqual(["Novel", "Snap"]);
    expect(state.activeId).not.toBe("b1");
    expect([state.board.slotTitles[0], state.board.slotNotes[0], state.board.sceneColors[0]]).toEqual(["Just edited", "<p>Dawn</p>", "#ef4444"]);
  });

  it.each([
    ["a missing file", null],
    ["text that is no JSON", "{nope"],
    ["null", "null"],
    ["a number", "7"],
    ["a list", "[1, 2]"],
    ["an object that is no board", '{"name": "x"}'],
  ])("does nothing with %s", async (_, text) => {
    await openBoard();
    const { applyCustomTemplate } = await templates();
    if (text !== null) h.shell.fs.write(`${data()}/pv-custom-template-ct-1-aaaa.json`, JSON.stringify(text));
    const template: CustomTemplate = { id: "ct-1-aaaa", name: "Bad", description: "", createdAt: 1, slots: 1, beats: [""], beatDescriptions: [""], actMarkers: [], actLabels: null, includesCards: true };
    expect(await applyCustomTemplate(h.session.store, template, h.session.alert)).toBe(false);
    expect(h.session.store.get().planners.map((b) => b.name)).toEqual(["Novel"]);
  });

  it("of a large board stands the loading veil while it is read and installed, and only then", async () => {
    await openBoard();
    const { fileOpening } = await import("../projects/fileOpening");
    const { workerFrom } = await import("../projects/projectFileReader");
    const { applyCustomTemplate } = await templates();
    const veil: boolean[] = [];
    const stop = fileOpening.subscribe(() => veil.push(fileOpening.get()));
    const template = (plannerData: string): CustomTemplate => ({ id: "ct-1-aaaa", name: "Long", description: "", createdAt: 1, slots: 1, beats: [""], beatDescriptions: [""], actMarkers: [], actLabels: null, includesCards: true, plannerData });
    const long = JSON.stringify(board("x", { slotIds: [-1], notes: [`<p>${"word ".repeat(workerFrom / 5)}</p>`] }));
    expect(await applyCustomTemplate(h.session.store, template(long), h.session.alert)).toBe(true);
    expect(veil).toEqual([true, false]);
    expect(await applyCustomTemplate(h.session.store, template(`${long.slice(0, -1)}`), h.session.alert)).toBe(false);
    expect(veil).toEqual([true, false, true, false]);
    // A small board goes in without the veil.
    expect(await applyCustomTemplate(h.session.store, template(JSON.stringify(board("y"))), h.session.alert)).toBe(true);
    stop();
    expect(veil).toHaveLength(4);
    expect(h.session.store.get().planners.map((b) => b.name)).toEqual(["Novel", "Long", "Long"]);
  });

  it("deleted, removes only its own working file", async () => {
    await openBoard();
    const { customTemplateOf, saveCustomTemplates, deleteCustomTemplate } = await templates();
    const state = h.session.store.get();
    const list = [customTemplateOf(state, "One", "", true, 1), customTemplateOf(state, "Two", "", true, 2)];
    await saveCustomTemplates(list);
    const rest = await deleteCustomTemplate(list, list[0].id);
    expect(rest.map((t) => t.name)).toEqual(["Two"]);
    expect([h.shell.fs.exists(`${data()}/pv-custom-template-${list[0].id}.json`), h.shell.fs.exists(`${data()}/pv-custom-template-${list[1].id}.json`)]).toEqual([false, true]);
    expect(JSON.parse(localStorage.getItem("pv-custom-templates-v1")!).map((t: CustomTemplate) => t.name)).toEqual(["Two"]);
  });
});

describe("saving from the library", () => {
  it("lists a new template on the Custom tab, and says so when its cards could not be stored", async () => {
    await openBoard();
    h.shell.failOn("plugin:fs|write_text_file", "No space left on device", (args) => String(args.path).includes("pv-custom-template-"));
    const { useTemplateLibrary, cardsNotStoredNotice } = await import("./useTemplateLibrary");
    let commands: ReturnType<typeof useTemplateLibrary>["commands"] | undefined;
    function Host() {
      const library = useTemplateLibrary(h.session.store, h.session.alert);
      commands = library.commands;
      return <>{library.library}</>;
    }
    render(<Host />);
    await act(async () => commands!.templates.saveAsTemplate());
    await screen.findByPlaceholderText("Template name…");
    expect(screen.queryByRole("tab", { name: /^Custom/ })).toBeNull();
    const name = screen.getByPlaceholderText("Template name…");
    expect((screen.getByText("Save") as HTMLButtonElement).disabled).toBe(true);
    fireEvent.keyDown(name, { key: "Escape" });
    expect(screen.queryByPlaceholderText("Template name…")).toBeNull();

    fireEvent.click(screen.getByText("Save current project as template"));
    fireEvent.change(screen.getByPlaceholderText("Template name…"), { target: { value: "Snap" } });
    fireEvent.click(screen.getByLabelText("Include scene cards"));
    fireEvent.click(screen.getByText("Save"));
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", cardsNotStoredNotice);
    fireEvent.click(screen.getByRole("tab", { name: "Custom (1)" }));
    expect(document.querySelector('[data-custom-template="Snap"]')!.textContent).not.toContain("Snapshot");
  });

  it("keeps a template saved while the library is still reading the stored list", async () => {
    await openBoard();
    const { customTemplateOf, saveCustomTemplates, readCustomTemplates } = await templates();
    await saveCustomTemplates([customTemplateOf(h.session.store.get(), "Kept", "", false)]);
    await h.flush();
    localStorage.removeItem("pv-custom-templates-v1");
    // The list's working file answers only after the writer has saved.
    const answer = h.shell.holdAnswers("plugin:fs|read_text_file", (args) => String(args.path).endsWith("pv-custom-templates-v1.json"));
    const { useTemplateLibrary } = await import("./useTemplateLibrary");
    let commands: ReturnType<typeof useTemplateLibrary>["commands"] | undefined;
    function Host() {
      const library = useTemplateLibrary(h.session.store, h.session.alert);
      commands = library.commands;
      return <>{library.library}</>;
    }
    render(<Host />);
    await act(async () => commands!.templates.saveAsTemplate());
    fireEvent.change(await screen.findByPlaceholderText("Template name…"), { target: { value: "New" } });
    fireEvent.click(screen.getByText("Save"));
    await act(async () => answer());
    fireEvent.click(await screen.findByRole("tab", { name: "Custom (2)" }));
    expect([...document.querySelectorAll("[data-custom-template]")].map((e) => e.getAttribute("data-custom-template"))).toEqual(["Kept", "New"]);
    await h.flush();
    localStorage.removeItem("pv-custom-templates-v1");
    expect((await readCustomTemplates()).map((t) => t.name)).toEqual(["Kept", "New"]);
  });
});

describe("the stored list", () => {
  it("comes back from its working file when web storage has none", async () => {
    await openBoard();
    const { customTemplateOf, saveCustomTemplates } = await templates();
    await saveCustomTemplates([customTemplateOf(h.session.store.get(), "Kept", "", false)]);
    await h.flush();
    localStorage.removeItem("pv-custom-templates-v1");
    const fresh = await templates();
    expect((await fresh.readCustomTemplates()).map((t) => t.name)).toEqual(["Kept"]);
  });
});
