import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";

// The planner page keeps what the writer has not saved yet. Each import after
// resetModules is a new run of the web view's scripts; web storage survives it.
async function loadPage() {
  vi.resetModules();
  const [{ PlannerPage }, { plannerStore }, { projectDocument }] = await Promise.all([
    import("./PlannerPage"),
    import("../model/plannerStore"),
    import("../projects/projectDocument"),
  ]);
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
});

const novel = "/home/writer/Documents/Novel.qlrc";
// Each test loads the whole page afresh, which takes seconds on a busy machine.
const heavy = { timeout: 60_000 };

async function showNewProject() {
  const page = await loadPage();
  const view = render(<page.PlannerPage />);
  fireEvent.click(await screen.findByText("+ New Project"));
  await waitFor(() => expect(page.store.get().loaded).toBe(true));
  return { page, view };
}

describe("a reload of the view", heavy, () => {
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
