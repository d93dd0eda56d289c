import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { fakeService, openRoute, PAGE_TESTS } from "../../app/testing/fakeService";
import { linkGoal } from "./helpContent";

const firstHtml = [
  "<p>Welcome <img src=x onerror=\"window.hacked=1\"></p>",
  "<script>window.hacked=2</script>",
  '<a href="javascript:alert(1)">bad</a>',
  '<a href="/names">Character names</a>',
  '<a href="https://example.org/guide">Guide</a>',
].join("");

const sections = [
  {
    id: "start",
    label: "Getting started",
    articles: [
      { id: "welcome", label: "Welcome", html: firstHtml },
      { id: "../auth/logout", label: "Odd article" },
      { id: "boards", label: "Boards" },
    ],
  },
];

function helpService() {
  return fakeService({
    "GET /api/help": { body: sections },
    "GET /api/help/boards": { body: { html: "<p>Tracks and slots</p>" } },
  });
}

afterEach(() => {
  vi.unstubAllGlobals();
  delete window.webkit;
});

describe("help page", PAGE_TESTS, () => {
  it("opens the first article from the list without a request, with scripts, handlers and script links removed", async () => {
    const service = helpService();
    openRoute("/help");
    const article = await screen.findByRole("heading", { name: "Welcome" });
    expect(article.classList.contains("help-article-heading")).toBe(true);
    const body = document.querySelector("[data-help-article]")!;
    expect(body.textContent).toContain("Welcome");
    expect(body.querySelector("script")).toBeNull();
    expect(body.querySelector("img")!.hasAttribute("onerror")).toBe(false);
    expect(within(body as HTMLElement).getByText("bad").getAttribute("href")).toBeNull();
    expect(service.calls.filter((c) => c.path.startsWith("/api/help/"))).toEqual([]);
    expect((window as { hacked?: number }).hacked).toBeUndefined();
  });

  it("asks for an article by its id as one encoded path segment, and a failed article offers Try again", async () => {
    const service = helpService();
    openRoute("/help");
    await screen.findByRole("heading", { name: "Welcome" });
    await userEvent.click(screen.getByRole("button", { name: "Odd article" }));
    expect((await screen.findByRole("alert")).textContent).toContain("This article could not be loaded.");
    expect(service.calls.map((c) => c.path)).toContain("/api/help/..%2Fauth%2Flogout");
    expect(service.sent("GET /api/auth/logout")).toEqual([]);

    service.reply("GET /api/help/..%2Fauth%2Flogout", { body: { html: "<p>Found it</p>" } });
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(await screen.findByText("Found it")).toBeTruthy();
  });

  it("keeps the open article when an earlier article's answer comes late", async () => {
    let release: () => void = () => {};
    const late = new Promise<void>((done) => (release = done));
    const service = helpService();
    service.reply("GET /api/help/..%2Fauth%2Flogout", () => ({ body: { html: "<p>Too late</p>" } }));
    const slowFetch = globalThis.fetch;
    let lateRead: Promise<unknown> = Promise.resolve();
    vi.stubGlobal("fetch", async (input: RequestInfo | URL, init?: RequestInit) => {
      if (!String(input).includes("logout")) return slowFetch(input, init);
      await late;
      const answer = await slowFetch(input, init);
      // Settles once the page, which reads the same body, has had its turn.
      lateRead = answer.clone().json().then(() => new Promise((done) => setTimeout(done, 0)));
      return answer;
    });
    openRoute("/help");
    await screen.findByRole("heading", { name: "Welcome" });
    await userEvent.click(screen.getByRole("button", { name: "Odd article" }));
    await userEvent.click(screen.getByRole("button", { name: "Boards" }));
    expect(await screen.findByText("Tracks and slots")).toBeTruthy();
    release();
    await waitFor(() => expect(service.calls.some((c) => c.path.includes("logout"))).toBe(true));
    await new Promise((done) => setTimeout(done, 0));
    await lateRead;
    expect(screen.queryByText("Too late")).toBeNull();
  });

  it("moves within the interface for its own links and sends outside links to the default browser", async () => {
    helpService();
    const posted: unknown[] = [];
    window.webkit = { messageHandlers: { quillarc: { postMessage: async (message: unknown) => (posted.push(message), null) } } };
    const { at } = openRoute("/help");
    await screen.findByRole("heading", { name: "Welcome" });
    await userEvent.click(screen.getByText("Guide"));
    await waitFor(() => expect(posted).toContainEqual({ cmd: "plugin:opener|open_url", args: { url: "https://example.org/guide" } }));
    expect(at()).toBe("/help");
    await userEvent.click(screen.getByText("Character names"));
    await waitFor(() => expect(at()).toMatch(/^\/(names|login)/));
  });
});

describe("where a help link goes", () => {
  const here = "http://app.local/help";
  it.each([
    ["a route of the interface", "/names", { kind: "route", path: "/names" }],
    ["a full address of the interface", "http://app.local/quillarc/structure?x=1#top", { kind: "route", path: "/quillarc/structure?x=1#top" }],
    ["a web address", "https://example.org/a", { kind: "browser", url: "https://example.org/a" }],
    ["a mail address", "mailto:help@example.org", { kind: "browser", url: "mailto:help@example.org" }],
    ["a script address", "javascript:alert(1)", { kind: "none" }],
    ["a file address", "file:///etc/passwd", { kind: "none" }],
  ])("%s", (_, href, goal) => {
    expect(linkGoal(href, here)).toEqual(goal);
  });
});
