import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { UserProvider } from "../platform/UserProvider";
import { FAVOURITES_KEY, FavouritesProvider } from "../platform/favourites";
import { SiteHeader } from "./SiteHeader";
import { ThemeProvider } from "../platform/theme";

const ada = { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" };

function answerMe(user: typeof ada | null) {
  const fetchFake = vi.fn(async (url: string) =>
    url === "/api/auth/me" && user
      ? new Response(JSON.stringify({ user }))
      : new Response(JSON.stringify({ error: "Not signed in" }), { status: url === "/api/auth/me" ? 401 : 200 }),
  );
  vi.stubGlobal("fetch", fetchFake);
  return fetchFake;
}

async function openHeader(path: string, user: typeof ada | null = null) {
  answerMe(user);
  const router = createMemoryRouter(
    [
      {
        path: "*",
        element: (
          <ThemeProvider>
            <UserProvider>
              <FavouritesProvider>
                <SiteHeader />
                <p>page body</p>
              </FavouritesProvider>
            </UserProvider>
          </ThemeProvider>
        ),
      },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
  await waitFor(() => expect(fetch).toHaveBeenCalled());
  await act(async () => {});
  return router;
}

const wide = () => within(document.querySelector<HTMLElement>('[data-header-row="wide"]')!);
const narrow = () => within(document.querySelector<HTMLElement>('[data-header-row="narrow"]')!);
const activeLinks = () =>
  [...document.querySelectorAll('[data-header-row="wide"] a[aria-current="page"]')].map((a) => a.textContent);
const toolsButton = () => wide().getByRole("button", { name: /^TOOLS/ });

afterEach(() => vi.unstubAllGlobals());

describe("site header", () => {
  it.each([
    ["/planner", ["SCENE PLANNER"], false],
    ["/quillarc/refining", ["STORY ATLAS"], false],
    ["/clinic", ["THE CLINIC"], false],
    ["/archive", ["INDEX"], false],
    ["/help", [], false],
    ["/names", [], true],
    ["/constellation", [], true],
  ])("on %s marks %j active, tools %s", async (path, active, tools) => {
    await openHeader(path);
    expect(activeLinks()).toEqual(active);
    expect(toolsButton().hasAttribute("data-active")).toBe(tools);
  });

  it("the tools drop-down lists both tools, marking the current one", async () => {
    await openHeader("/names");
    expect(toolsButton().textContent).toBe("TOOLS ▼");
    await userEvent.click(toolsButton());
    expect(toolsButton().textContent).toBe("TOOLS ▲");
    expect(activeLinks()).toEqual(["CHARACTER NAMES"]);
    expect(wide().getByRole("link", { name: "CONSTELLATIONS" }).getAttribute("href")).toBe("/constellation");
  });

  const menus = {
    tools: () => userEvent.click(toolsButton()),
    account: () => userEvent.click(wide().getByRole("button", { name: "Account" })),
    panel: () => userEvent.click(narrow().getByRole("button", { name: "Open menu" })),
  };
  const anyOpen = () =>
    document.querySelector('[aria-expanded="true"]') !== null || document.querySelector("[data-header-panel]") !== null;

  it.each(Object.keys(menus) as (keyof typeof menus)[])("the %s menu closes on a route change", async (menu) => {
    const router = await openHeader("/help", ada);
    await menus[menu]();
    expect(anyOpen()).toBe(true);
    await act(() => router.navigate("/quillarc"));
    expect(anyOpen()).toBe(false);
  });

  it.each(Object.keys(menus) as (keyof typeof menus)[])("the %s menu closes on a press outside the header", async (menu) => {
    await openHeader("/help", ada);
    await menus[menu]();
    fireEvent.mouseDown(document.querySelector("[data-header-row]")!);
    expect(anyOpen()).toBe(true);
    fireEvent.mouseDown(screen.getByText("page body"));
    expect(anyOpen()).toBe(false);
  });

  it.each([
    [[], "Favourites", false],
    [[4, 9, 12], "Favourites (3)", true],
  ])("with favourites %j the link reads %j", async (stored, label, filled) => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify(stored));
    await openHeader("/help");
    const link = wide().getByRole("link", { name: label });
    expect(link.getAttribute("href")).toBe("/favourites");
    expect(link.querySelector("[data-filled]") !== null).toBe(filled);
    expect(link.textContent).toBe(stored.length ? String(stored.length) : "");
  });

  it("the heart is filled on the favourites page even with none", async () => {
    await openHeader("/favourites");
    expect(wide().getByRole("link", { name: "Favourites" }).querySelector("[data-filled]")).not.toBeNull();
  });

  it("a signed-out reader is offered SIGN IN", async () => {
    await openHeader("/help");
    expect(wide().getByRole("link", { name: "SIGN IN" }).getAttribute("href")).toBe("/login");
    expect(wide().queryByRole("button", { name: "Account" })).toBeNull();
  });

  it("a signed-in writer's account menu names them and signs out, then moves to /login", async () => {
    localStorage.setItem("auth-token", "t0k");
    const router = await openHeader("/help", ada);
    await menus.account();
    const menu = within(wide().getByRole("button", { name: "Account" }).parentElement!);
    expect(menu.getByText("Ada")).toBeTruthy();
    expect(menu.getByText("ada@example.com")).toBeTruthy();
    expect(menu.getByRole("link", { name: "ACCOUNT" }).getAttribute("href")).toBe("/account");
    await userEvent.click(menu.getByRole("button", { name: "SIGN OUT" }));
    await waitFor(() => expect(router.state.location.pathname).toBe("/login"));
    expect(fetch).toHaveBeenCalledWith("/api/auth/logout", { method: "POST" });
    expect(localStorage.getItem("auth-token")).toBeNull();
    expect(wide().getByRole("link", { name: "SIGN IN" })).toBeTruthy();
  });

  it("the narrow menu lists the pages, the tools and the account", async () => {
    await openHeader("/help", ada);
    await menus.panel();
    const panel = within(document.querySelector<HTMLElement>("[data-header-panel]")!);
    expect(panel.getAllByRole("link").map((a) => a.textContent)).toEqual([
      "SCENE PLANNER",
      "STORY ATLAS",
      "THE CLINIC",
      "INDEX",
      "CONSTELLATIONS",
      "CHARACTER NAMES",
    ]);
    expect(panel.getByText("Tools")).toBeTruthy();
    expect(panel.getByText("ada@example.com")).toBeTruthy();
    expect(panel.getByRole("button", { name: "SIGN OUT" })).toBeTruthy();
    expect(narrow().getByRole("button", { name: "Close menu" })).toBeTruthy();
  });

  it("the theme button names the theme it switches to", async () => {
    await openHeader("/help");
    await userEvent.click(wide().getByRole("button", { name: "Switch to dark mode" }));
    expect(wide().getByRole("button", { name: "Switch to light mode" })).toBeTruthy();
    expect(document.documentElement.classList.contains("theme-obsidian")).toBe(true);
    await userEvent.click(wide().getByRole("button", { name: "Switch to light mode" }));
    expect(document.documentElement.classList.contains("theme-obsidian")).toBe(false);
  });
});
