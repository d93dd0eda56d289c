import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";

// The planner page keeps what the writer has not saved yet. Each import after
// resetModules is a new run of the web view's scripts; web storage survives it.
async function loadPage() {
  vi.resetModules();
  const [{ PlannerPage }, { plannerStore }, { projectDocument }, { listenForCloseRequests }] = await Promise.all([
    import("./PlannerPage"),
    import("../store/plannerStore"),
    import("../projects/projectDocument"),
    import("../../platform/closeRequest"),
  ]);
  // The app listens for the window's close requests for the whole run; the planner takes them while shown.
  listenForCloseRequests(() => {});
  return { PlannerPage, store: plannerStore, document: projectDocument };
}

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  vi.stubGlobal("fetch", vi.fn(async () => new Response("{}", { status: 404 })));
});
afterEach(() => {
  shell.uninstall();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  // The next run's scripts install their own receiver of shell events, as a reloaded window's do.
  delete window.__quillarcEmit;
});

const novel = "/home/writer/Documents/Novel.qlrc";

async function showNewProject() {
  const page = await loadPage();
  const view = render(<page.PlannerPage />);
  fireEvent.click(await screen.findByText("+ New Project"));
  fireEvent.click(await screen.findByRole("button", { name: "Create Project" }));
  await waitFor(() => expect(page.store.get().loaded).toBe(true));
  return { page, view };
}

/** Opens the beat writer from the Blank Scene Card of a new project's first slot and types prose into it. */
async function typeInWriter(prose: string) {
  const card = await waitFor(() => document.getElementById("scene-card-0")!);
  fireEvent.click(within(card).getAllByLabelText("Open Beat Writer")[0]);
  const editor = await waitFor(() => document.querySelector<HTMLElement>("[data-beat-editor]")!);
  editor.innerHTML = prose;
  fireEvent.input(editor);
}

const closeRequest = () => act(async () => void expect(shell.emit("window://close-requested", null)).toBe(true));
const windowOpen = () => shell.windows().some((w) => w.label === "main");
const notesFile = (boardId: string) => `${shell.dirs.appLocalData}/pv-slotnotes-v1-${boardId}.json`;

describe("a reload of the view", () => {
  it("keeps the project's file and its unsaved mark", async () => {
    const { page, view } = await showNewProject();
    act(() => page.document.set({ name: "Novel.qlrc", path: novel }));
    act(() => page.store.set({ unsaved: true }));
    view.unmount();

    const reloaded = await loadPage();
    render(<reloaded.PlannerPage />);
    await waitFor(() => expect(document.title).toBe("Novel.qlrc — Quillarc"));
    expect(reloaded.document.get().path).toBe(novel);
    expect(reloaded.store.get()).toMatchObject({ unsaved: true, startScreen: false });
  });
});

describe("prose typed in the beat writer", () => {
  it("is kept on its board when another board is shown while the writer is open", async () => {
    const { page } = await showNewProject();
    const [{ addThread, switchBoard }, { createUnsavedMark }] = await Promise.all([
      import("../projects/boards"),
      import("../projects/unsavedMark"),
    ]);
    const session = { store: page.store, mark: createUnsavedMark(page.store) };
    const first = page.store.get().activeId!;
    const second = await act(() => addThread(session));
    await act(() => switchBoard(session, first));
    await typeInWriter("<p>She ran.</p>");

    await act(() => switchBoard(session, second));
    const kept = page.store.get().planners.find((b) => b.id === first)!;
    expect(kept.notes![0]).toContain("She ran.");
    await waitFor(() => expect(shell.fs.read(notesFile(first))).toContain("She ran."));
  });

  it("is kept when the window is asked to close, which with unsaved changes asks first", async () => {
    const { page } = await showNewProject();
    const boardId = page.store.get().activeId!;
    await typeInWriter("<p>Last words.</p>");
    act(() => page.store.set({ unsaved: true }));

    await closeRequest();
    const dialog = await screen.findByRole("dialog", { name: "Unsaved Changes" });
    expect(dialog.textContent).toContain("Your project has unsaved changes. Save to a .qlrc file before closing?");
    expect(page.store.get().board.slotNotes[0]).toContain("Last words.");
    expect(windowOpen()).toBe(true);

    fireEvent.click(within(dialog).getByRole("button", { name: "Close without Saving" }));
    await waitFor(() => expect(windowOpen()).toBe(false));
    expect(shell.fs.read(notesFile(boardId))).toContain("Last words.");
  });

  it("closes the window at once when nothing is unsaved", async () => {
    const { page } = await showNewProject();
    act(() => page.store.set({ unsaved: false }));
    await closeRequest();
    await waitFor(() => expect(windowOpen()).toBe(false));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("a full disk", () => {
  it("shows the storage-full notice when prose typed cannot be written to the working copy", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await showNewProject();
    await typeInWriter("<p>Nowhere to go.</p>");
    expect(screen.queryByRole("alert")).toBeNull();
    shell.failOn("plugin:fs|write_text_file", "No space left on device (os error 28)", (args) =>
      String(args.path).startsWith(shell.dirs.appLocalData),
    );
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    const notice = await screen.findByRole("alert");
    expect(notice.textContent).toContain("Storage is full. Use File → Close Project to free space, or delete unused projects.");
  });
});

describe("a scene added and titled right after New Project", () => {
  it("marks the project unsaved, so a close request asks first", async () => {
    // The clock stands still: every step lands at once after the load, as a quick writer's would.
    vi.useFakeTimers({ toFake: ["Date"] });
    try {
      const { page } = await showNewProject();
      const lane = await waitFor(() => document.querySelector<HTMLElement>('[data-lane="Track 1"]')!);
      const before = lane.querySelectorAll("[data-slot]").length;
      fireEvent.click(within(lane).getByRole("button", { name: /Add Blank Scene Card/ }));
      await waitFor(() => expect(lane.querySelectorAll("[data-slot]").length).toBe(before + 1));
      const cards = lane.querySelectorAll<HTMLElement>("[data-slot]");
      const title = within(cards[cards.length - 1]).getByLabelText<HTMLInputElement>("Title");
      fireEvent.change(title, { target: { value: "The Lighthouse" } });
      fireEvent.blur(title);
      await waitFor(() => expect(page.store.get().board.slotTitles).toContain("The Lighthouse"));
      expect(page.store.get().unsaved).toBe(true);

      await closeRequest();
      expect(await screen.findByRole("dialog", { name: "Unsaved Changes" })).toBeTruthy();
      expect(windowOpen()).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});
