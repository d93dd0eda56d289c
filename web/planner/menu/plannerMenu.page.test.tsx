import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";

// The planner page as the program's menu and the desktop reach it. Each
// import after resetModules is a new run of the web view's scripts.
async function loadPage() {
  vi.resetModules();
  const [{ PlannerPage }, { plannerStore }, { projectDocument }] = await Promise.all([
    import("../page/PlannerPage"),
    import("../store/plannerStore"),
    import("../projects/projectDocument"),
  ]);
  return { PlannerPage, store: plannerStore, document: projectDocument };
}

const documents = "/home/writer/Documents";
const story = `${documents}/My Story.qlrc`;
const storyUrl = "file:///home/writer/Documents/My%20Story.qlrc";
const storyFile = JSON.stringify({
  version: 1,
  planners: [{ id: "nb-1", name: "Story", slotIds: [1, null, -1], chapterTitles: ["Track 1", null, null] }],
  activeId: "nb-1",
});

let shell: FakeShell;
function install(options: Parameters<typeof installFakeShell>[0] = {}) {
  shell = installFakeShell({ localDataExists: true, ...options });
}
beforeEach(() => vi.stubGlobal("fetch", vi.fn(async () => new Response("{}", { status: 404 }))));
afterEach(() => {
  shell.uninstall();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  delete window.__quillarcEmit;
});

const fire = (event: string) => act(() => void window.dispatchEvent(new CustomEvent(event)));
const reads = (path: string) => shell.callsTo("plugin:fs|read_text_file").filter((args) => args.path === path).length;

describe("menu events on the page", () => {
  it("on the start screen, Save, Clear All and quick add do nothing; New Project still acts", async () => {
    install();
    const page = await loadPage();
    render(<page.PlannerPage />);
    await screen.findByText("+ New Project");
    for (const event of ["vantry-file-save", "vantry-file-save-as", "vantry-clear-all", "vantry-add-sq", "vantry-add-track"]) {
      await fire(event);
    }
    expect(shell.callsTo("plugin:dialog|save")).toEqual([]);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(page.store.get().startScreen).toBe(true);

    await fire("vantry-file-new");
    await waitFor(() => expect(page.store.get().loaded && !page.store.get().startScreen).toBe(true));
    await fire("vantry-clear-all");
    expect(await screen.findByRole("alertdialog", { name: "Start fresh?" })).toBeTruthy();
  });

  it("opens the Keyboard Shortcuts dialog from the menu with the settings in force", async () => {
    install({ shortcuts: { version: 4, view_timeline: "CmdOrCtrl+Shift+T" } });
    const page = await loadPage();
    render(<page.PlannerPage />);
    await screen.findByText("+ New Project");
    await fire("vantry-edit-shortcuts");
    const dialog = await screen.findByRole("dialog", { name: "Keyboard Shortcuts" });
    expect(await within(dialog).findByText("Ctrl+Shift+T")).toBeTruthy();
    fireEvent.mouseDown(screen.getByTestId("shortcuts-backdrop"));
    expect(screen.queryByRole("dialog", { name: "Keyboard Shortcuts" })).toBeNull();
  });

  it("hands the beat writer's prose to the board before a beat is added from the menu", async () => {
    install();
    const page = await loadPage();
    render(<page.PlannerPage />);
    fireEvent.click(await screen.findByText("+ New Project"));
    fireEvent.click(await screen.findByRole("button", { name: "Create Project" }));
    await waitFor(() => expect(page.store.get().loaded).toBe(true));
    const card = await waitFor(() => document.getElementById("scene-card-0")!);
    fireEvent.click(within(card).getAllByLabelText("Open Beat Writer")[0]);
    const editor = await waitFor(() => document.querySelector<HTMLElement>("[data-beat-editor]")!);
    editor.innerHTML = "<p>Typed just now.</p>";
    fireEvent.input(editor);
    const before = page.store.get().board.slots.length;

    await fire("vantry-add-beat-after");
    expect(page.store.get().board.slotNotes.some((note) => note?.includes("Typed just now."))).toBe(true);
    await waitFor(() => expect(page.store.get().board.slots.length).toBeGreaterThan(before));
  });

  it("tells the shell the planner is shown, its card view and its minimum width", async () => {
    install();
    const page = await loadPage();
    const view = render(<page.PlannerPage />);
    await screen.findByText("+ New Project");
    await fire("vantry-file-new");
    await waitFor(() => expect(page.store.get().loaded).toBe(true));
    await fire("vantry-view-compact-stacked");
    await fire("vantry-view-sq");
    view.unmount();
    expect(shell.callsTo("set_planner_menu_active")).toEqual([{ active: true }, { active: false }]);
    expect(shell.callsTo("set_card_view").at(-1)).toEqual({ active: "card-compact-stacked" });
    expect(shell.callsTo("enforce_min_width")).toEqual([{ width: 900 }, { width: 1000 }]);
  });
});

describe("a file handed over by the desktop", () => {
  it("opens the start file once, with its path, and not again when the page is shown again", async () => {
    install({ startUrls: [storyUrl, "file:///home/writer/Documents/Other.qlrc"], files: { [story]: storyFile } });
    const page = await loadPage();
    const first = render(<page.PlannerPage />);
    await waitFor(() => expect(page.document.get().path).toBe(story));
    expect(page.store.get().startScreen).toBe(false);
    first.unmount();

    const second = render(<page.PlannerPage />);
    await waitFor(() => expect(page.store.get().loaded).toBe(true));
    second.unmount();
    expect(reads(story)).toBe(1);
    expect(reads(`${documents}/Other.qlrc`)).toBe(0);
  });

  it("alerts for a file that is not a project and keeps the path it had", async () => {
    install({ startUrls: [storyUrl], files: { [story]: "not json" } });
    const alerts = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    const page = await loadPage();
    render(<page.PlannerPage />);
    await waitFor(() => expect(alerts).toHaveBeenCalledWith(expect.stringMatching(/^Failed to open file\. /)));
    expect(page.document.get().path).toBeNull();
  });
});
