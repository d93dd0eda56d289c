import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";

// Each import after resetModules is a new run of the web view's scripts;
// session storage, like the web view's, survives it.
async function loadPage() {
  vi.resetModules();
  const [{ PlannerPage }, { plannerStore }] = await Promise.all([import("./PlannerPage"), import("../store/plannerStore")]);
  return { PlannerPage, store: plannerStore };
}

// The first import transforms the page's whole module graph, which takes
// seconds on a busy machine: done once here, so that no test's limit pays it.
beforeAll(() => import("./PlannerPage"), 120_000);

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  vi.stubGlobal("fetch", vi.fn(async () => new Response("{}", { status: 404 })));
});
afterEach(() => {
  shell.uninstall();
  vi.unstubAllGlobals();
});

const lane = (title: string) => document.querySelector<HTMLElement>(`[data-lane="${title}"]`);

async function createProjectWithScene(title: string) {
  const page = await loadPage();
  const view = render(<page.PlannerPage />);
  expect(await screen.findByText("Welcome to Quillarc")).toBeTruthy();
  fireEvent.click(screen.getByText("+ New Project"));
  fireEvent.click(await screen.findByRole("button", { name: "Create Project" }));
  await waitFor(() => expect(lane("Track 1")).not.toBeNull());
  const before = page.store.get().board.slots.length;
  fireEvent.click(within(lane("Track 1")!).getByText("Add Blank Scene Card"));
  await waitFor(() => expect(page.store.get().board.slots.length).toBeGreaterThan(before));
  const cards = lane("Track 1")!.querySelectorAll<HTMLElement>("[data-slot]");
  const added = cards[cards.length - 1];
  fireEvent.change(within(added).getByLabelText("Title"), { target: { value: title } });
  fireEvent.blur(within(added).getByLabelText("Title"));
  await waitFor(() => expect(page.store.get().board.slotTitles).toContain(title));
  return { page, view, slot: Number(added.dataset.slot) };
}

const titleShown = (slot: number) =>
  within(document.getElementById(`scene-card-${slot}`)!).getByLabelText<HTMLInputElement>("Title").value;

describe("the planner page's mounts", () => {
  it("shows the start screen first, and reloads the open project on later mounts and after a reload of the view", async () => {
    const { page, view, slot } = await createProjectWithScene("The Duel");
    view.unmount();

    // Back from another page: the same run.
    const again = render(<page.PlannerPage />);
    await waitFor(() => expect(titleShown(slot)).toBe("The Duel"));
    again.unmount();

    // The view reloads: new scripts, same run.
    const reloaded = await loadPage();
    render(<reloaded.PlannerPage />);
    await waitFor(() => expect(titleShown(slot)).toBe("The Duel"));
    expect(screen.queryByText("Welcome to Quillarc")).toBeNull();
  });

  it("brings the project back on a new run after the program ended with its work unsaved", async () => {
    const { view, slot } = await createProjectWithScene("Kept");
    view.unmount();
    // A new run, the window never closed: as after a crash.
    sessionStorage.clear();
    const page = await loadPage();
    render(<page.PlannerPage />);
    await waitFor(() => expect(titleShown(slot)).toBe("Kept"));
    expect(screen.queryByText("Welcome to Quillarc")).toBeNull();
  });

  it.each([
    [
      "a later mount after Close Project",
      async () => {
        // The storage side of Close Project, as the open page's modules do it.
        const [{ closeProjectStorage }, { plannerStore }] = await Promise.all([import("../store/persistence"), import("../store/plannerStore")]);
        await closeProjectStorage(plannerStore);
      },
    ],
  ])("shows the start screen on %s", async (_case, prepare) => {
    const { view } = await createProjectWithScene("Kept");
    view.unmount();
    await prepare();
    const page = await loadPage();
    render(<page.PlannerPage />);
    expect(await screen.findByText("Welcome to Quillarc")).toBeTruthy();
    expect(page.store.get().startScreen).toBe(true);
  });
});

describe("the page frame", () => {
  it("titles the window after the file", async () => {
    const page = await loadPage();
    const { projectDocument } = await import("../projects/projectDocument");
    render(<page.PlannerPage />);
    await screen.findByText("Welcome to Quillarc");
    expect(document.title).toBe("Quillarc");
    projectDocument.set({ name: "Novel.qlrc", path: "/home/writer/Novel.qlrc" });
    await waitFor(() => expect(document.title).toBe("Novel.qlrc — Quillarc"));
    expect(screen.getByText("Novel.qlrc")).toBeTruthy();
  });

  it("shows the storage-full notice on a full storage and hides it with its button", async () => {
    const page = await loadPage();
    render(<page.PlannerPage />);
    await screen.findByText("Welcome to Quillarc");
    window.dispatchEvent(new Event("pv-quota-exceeded"));
    const notice = await screen.findByRole("alert");
    expect(notice.textContent).toContain("Storage is full. Use File → Close Project to free space, or delete unused projects.");
    fireEvent.click(within(notice).getByText("✕"));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
