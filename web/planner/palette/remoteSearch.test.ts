// @vitest-environment node
import { maxInnerItems, maxTextLength } from "../store/answerBounds";
import { createRemoteSearch, searchLibrary, type RemoteResults, type RemoteSearchView } from "./remoteSearch";
import { maxAnswerBytes } from "../store/serviceAnswer";

const technique = (id: number, name: string) => ({ id, name });

/** A search whose answers the test gives, one pending answer per query asked. */
function setup() {
  const views: RemoteSearchView[] = [];
  const asked: { query: string; answer(results: RemoteResults): void; fail(): void }[] = [];
  const search = createRemoteSearch(
    (view) => views.push(view),
    (query) =>
      new Promise((ok, fail) => {
        asked.push({ query, answer: ok, fail: () => fail(new Error("offline")) });
      }),
  );
  const last = () => views.at(-1)!;
  const names = () => last().techniques.map((t) => t.name);
  return { views, asked, search, last, names };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

describe("the palette's service search", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("asks once, 250 ms after the last key, and shows the answer", async () => {
    const { asked, search, last, names } = setup();
    for (const query of ["f", "fo", "for", "fore"]) {
      search.change(query);
      await vi.advanceTimersByTimeAsync(100);
    }
    expect(asked).toEqual([]);
    expect(last().searching).toBe(true);
    await vi.advanceTimersByTimeAsync(150);
    expect(asked.map((a) => a.query)).toEqual(["fore"]);
    asked[0].answer({ techniques: [technique(1, "Foreshadowing") as never], psychCards: [] });
    await settle();
    expect([last().searching, names()]).toEqual([false, ["Foreshadowing"]]);
  });

  it("never lets the answer to an older query replace a newer one's", async () => {
    const { asked, search, last, names } = setup();
    search.change("fore");
    await vi.advanceTimersByTimeAsync(250);
    search.change("foreshadow");
    await vi.advanceTimersByTimeAsync(250);
    asked[1].answer({ techniques: [technique(2, "Foreshadowing") as never], psychCards: [] });
    await settle();
    asked[0].answer({ techniques: [technique(3, "Forest") as never], psychCards: [] });
    asked[0].fail();
    await settle();
    expect([last().searching, names()]).toEqual([false, ["Foreshadowing"]]);
  });

  it("shows no results and no error when the service fails, and nothing for a blank query", async () => {
    const { asked, search, last, views } = setup();
    search.change("grief");
    await vi.advanceTimersByTimeAsync(250);
    asked[0].fail();
    await settle();
    expect(last()).toEqual({ searching: false, techniques: [], psychCards: [] });

    search.change("grie");
    search.change("  ");
    await vi.advanceTimersByTimeAsync(1000);
    expect(asked).toHaveLength(1);
    expect(views.at(-1)).toEqual({ searching: false, techniques: [], psychCards: [] });
  });

  it("asks nothing once stopped", async () => {
    const { asked, search } = setup();
    search.change("fore");
    search.stop();
    await vi.advanceTimersByTimeAsync(1000);
    expect(asked).toEqual([]);
  });
});

describe("the search requests", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("sends the trimmed query, encoded, with the two limits, and keeps only proper records", async () => {
    const paths: string[] = [];
    vi.stubGlobal("fetch", async (path: string) => {
      paths.push(path);
      const data = path.startsWith("/api/techniques")
        ? [{ id: 1, name: "Foreshadowing", pacingDelta: "Static" }, { id: "x", name: "Bad" }, ...Array.from({ length: 12 }, (_, i) => ({ id: 10 + i, name: `T${i}` }))]
        : [{ id: 4, title: "Grief", cardNum: "LO-01" }];
      return Response.json({ data, meta: { total: data.length } });
    });
    const results = await searchLibrary("  love & war ");
    expect(paths).toEqual(["/api/techniques?search=love%20%26%20war&limit=10", "/api/psych-cards/search?search=love%20%26%20war&limit=6"]);
    expect(results.techniques).toHaveLength(10);
    expect(results.techniques[0]).toMatchObject({ id: 1, name: "Foreshadowing", pacingDelta: "Static" });
    expect(results.psychCards.map((c) => c.title)).toEqual(["Grief"]);
  });

  it("takes from a huge answer only the records asked for, each text cut to its bound", async () => {
    const huge = "N".repeat(1 << 20);
    vi.stubGlobal("fetch", async (path: string) =>
      path.startsWith("/api/techniques")
        ? Response.json({ data: Array.from({ length: 100_000 }, (_, i) => (i === 0 ? { id: 1, name: huge, functionalQualities: Array(5000).fill("q") } : { id: i + 1, name: i < 2 ? huge : `T${i}` })) })
        : Response.json({ data: [{ id: 4, title: huge, whenToUse: Array(5000).fill("w") }] }),
    );
    const { techniques, psychCards } = await searchLibrary("x");
    expect(techniques).toHaveLength(10);
    expect(techniques.map((t) => t.name.length)).toEqual([maxTextLength, maxTextLength, 2, 2, 2, 2, 2, 2, 2, 2]);
    expect(techniques[0].functionalQualities).toHaveLength(maxInnerItems);
    expect(psychCards[0].title).toHaveLength(maxTextLength);
    expect(psychCards[0].whenToUse).toHaveLength(maxInnerItems);
  });

  it.each([
    ["an answer larger than an answer may be", () => new Response("[" + " ".repeat(maxAnswerBytes) + "]")],
    ["a refusal", () => Response.json({ error: "Sign in" }, { status: 401 })],
    ["an answer without a list", () => Response.json({ data: { id: 1 } })],
    ["no connection", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("rejects on %s", async (_, answer) => {
    vi.stubGlobal("fetch", async () => answer());
    await expect(searchLibrary("x")).rejects.toThrow();
  });
});
