import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { createMemoryRouter, Outlet, RouterProvider } from "react-router-dom";
import { installFakeShell, type FakeShell } from "../test/fakeShell";

// Closing the main window, or Quit, while a page other than the planner is
// shown. Each import after resetModules is a new run of the view's scripts;
// web storage survives it.
async function loadApp(initialPath: string) {
  vi.resetModules();
  const [{ DesktopSetup }, { PlannerPage }, { plannerStore }, { flushWorkingFiles }] = await Promise.all([
    import("./DesktopSetup"),
    import("../planner/page/PlannerPage"),
    import("../planner/store/plannerStore"),
    import("../planner/storage/workingFiles"),
  ]);
  flushWrites = flushWorkingFiles;
  const router = createMemoryRouter(
    [
      {
        element: (
          <>
            <DesktopSetup />
            <Outlet />
          </>
        ),
        children: [
          { path: "/planner", element: <PlannerPage /> },
          { path: "/help", element: <p>Help page</p> },
        ],
      },
    ],
    { initialEntries: [initialPath] },
  );
  render(<RouterProvider router={router} />);
  return { router, store: plannerStore };
}

let shell: FakeShell;
let flushWrites: () => Promise<void> = async () => {};
beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  vi.stubGlobal("fetch", vi.fn(async () => new Response("{}", { status: 404 })));
});
afterEach(async () => {
  // What the page still writes lands before the shell goes.
  cleanup();
  await flushWrites();
  shell.uninstall();
  vi.unstubAllGlobals();
  localStorage.clear();
  sessionStorage.clear();
  delete window.__quillarcEmit;
});

const windowOpen = () => shell.windows().some((w) => w.label === "main");
const closeRequest = () => act(async () => void expect(shell.emit("window://close-requested", null)).toBe(true));

/** A new project on the planner, with the mark given, then the help page. */
async function leavePlannerWith(unsaved: boolean) {
  const app = await loadApp("/planner");
  fireEvent.click(await screen.findByText("+ New Project"));
  fireEvent.click(await screen.findByRole("button", { name: "Create Project" }));
  await waitFor(() => expect(app.store.get().loaded).toBe(true));
  act(() => app.store.set({ unsaved }));
  await act(() => app.router.navigate("/help"));
  await screen.findByText("Help page");
  return app;
}

describe("a close request from another page", () => {
  it("closes the window at once when nothing is unsaved", async () => {
    await leavePlannerWith(false);
    await closeRequest();
    await waitFor(() => expect(windowOpen()).toBe(false));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("closes the window at once before the planner was ever shown", async () => {
    await loadApp("/help");
    await closeRequest();
    await waitFor(() => expect(windowOpen()).toBe(false));
  });

  it("brings back the planner with its Unsaved Changes dialog, whose answers act as on the planner", async () => {
    const app = await leavePlannerWith(true);
    await closeRequest();
    const dialog = await screen.findByRole("dialog", { name: "Unsaved Changes" });
    expect(app.router.state.location.pathname).toBe("/planner");
    expect(windowOpen()).toBe(true);

    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    expect(windowOpen()).toBe(true);
    await closeRequest();
    fireEvent.click(within(await screen.findByRole("dialog", { name: "Unsaved Changes" })).getByRole("button", { name: "Close without Saving" }));
    await waitFor(() => expect(windowOpen()).toBe(false));
  });

  it("asks also after a reload of the view, by the mark kept with the project", async () => {
    await leavePlannerWith(true);
    delete window.__quillarcEmit;
    const reloaded = await loadApp("/help");
    expect(reloaded.store.get().unsaved).toBe(false);
    await closeRequest();
    await screen.findByRole("dialog", { name: "Unsaved Changes" });
    expect(reloaded.router.state.location.pathname).toBe("/planner");
    expect(windowOpen()).toBe(true);
  });
});
