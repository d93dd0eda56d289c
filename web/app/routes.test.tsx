import { render, screen, waitFor } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { routes } from "./routes";

vi.mock("../platform/desktopBridge", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../platform/desktopBridge")>()),
  vantryOpenDashboard: vi.fn(async () => {}),
}));

const signedOut = async () =>
  new Response(JSON.stringify({ error: "Not signed in" }), { status: 401 });
const signedIn = async () =>
  new Response(JSON.stringify({ user: { email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" } }));

function open(path: string, answer: () => Promise<Response> = signedOut) {
  vi.stubGlobal("fetch", vi.fn(answer));
  const router = createMemoryRouter(routes, { initialEntries: [path] });
  render(<RouterProvider router={router} />);
  const at = () => router.state.location.pathname + router.state.location.search;
  return { router, at };
}

// The planner page is a chunk of its own; loaded here once, the router shows it as soon as it is reached.
beforeAll(() => import("../planner/page/PlannerPage"));
afterEach(() => vi.unstubAllGlobals());

describe("routes", () => {
  it.each([
    ["/", "/planner"],
    ["/lifecycle", "/quillarc"],
    ["/lifecycle/development", "/quillarc/development"],
    ["/lifecycle/structure", "/quillarc/structure"],
    ["/lifecycle/refining", "/quillarc/refining"],
    ["/lifecycle/polishing", "/quillarc/polishing"],
  ])("%s is replaced by %s", async (from, to) => {
    const { router, at } = open(from, signedIn);
    await waitFor(() => expect(at()).toBe(to));
    expect(router.state.historyAction).toBe("REPLACE");
  });

  it.each([
    ["/planner", "/login?redirect=/planner"],
    ["/clinic", "/login?from=clinic&redirect=/clinic"],
    ["/archive", "/login?from=index&redirect=/archive"],
    ["/discover", "/login?from=study&redirect=/discover"],
    ["/constellation", "/login?from=constellation&redirect=/constellation"],
    ["/names", "/login?redirect=/names"],
  ])("a signed-out user who opens %s is replaced by %s", async (path, signIn) => {
    const { router, at } = open(path);
    await waitFor(() => expect(at()).toBe(signIn));
    expect(router.state.historyAction).toBe("REPLACE");
  });

  it("a signed-in user stays on a page that needs one", async () => {
    const { at } = open("/planner", signedIn);
    await waitFor(() => expect(document.querySelector('[data-page="planner"]')).not.toBeNull());
    expect(at()).toBe("/planner");
  });

  it.each([
    "/sea/surface",
    "/sea/current",
    "/sea/depths",
    "/sea/abyss",
    "/quillarc",
    "/quillarc/refining",
    "/help",
    "/favourites",
    "/login?redirect=/discover",
  ])("%s opens without a user", async (path) => {
    const { at } = open(path);
    await waitFor(() => expect(fetch).toHaveBeenCalled());
    await new Promise((r) => setTimeout(r, 0));
    expect(at()).toBe(path);
    expect(screen.queryByText("404: This page could not be found.")).toBeNull();
  });

  it("an unknown path shows the not-found page inside the layout", async () => {
    open("/nowhere");
    expect(await screen.findByText("404: This page could not be found.")).toBeTruthy();
    expect(document.getElementById("vantry-drag-region")).not.toBeNull();
    expect(screen.getByText("Quillarc | Professional Writing and Plotting Tools.")).toBeTruthy();
    expect(document.title).toBe("404: This page could not be found.");
  });

  it.each(["/quillarc/unknown-stage", "/lifecycle/unknown", "/sea/shallows"])("%s is not a page", async (path) => {
    open(path);
    expect(await screen.findByText("404: This page could not be found.")).toBeTruthy();
  });

  it.each([
    ["/help", "Help | Quillarc", "Guides and documentation for Plotvane."],
    [
      "/names",
      "Character Names | Quillarc",
      "Browse over 11,000 male and female character names by theme or alphabetically.",
    ],
    ["/planner/dashboard", "Quillarc Dashboard", "The complete database of narrative technique."],
    ["/clinic", "Quillarc", "The complete database of narrative technique."],
  ])("%s has the title %j", async (path, title, description) => {
    open(path, signedIn);
    await waitFor(() => expect(document.title).toBe(title));
    expect(document.querySelector('meta[name="description"]')?.getAttribute("content")).toBe(description);
  });

  it("/coming-soon shows the holding page", async () => {
    open("/coming-soon");
    expect(await screen.findByText("The complete database of narrative technique. Coming soon.")).toBeTruthy();
  });
});
