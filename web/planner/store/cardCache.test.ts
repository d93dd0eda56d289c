// @vitest-environment node
import { builtInCards } from "../records/builtInCards";
import {
  cardCache,
  fetchCardsForBoard,
  fetchMissingCards,
  fetchMissingPsychCards,
  fetchTechnique,
  seedBuiltInCards,
} from "./cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import { maxTextLength } from "./answerBounds";
import { maxAnswerBytes } from "./serviceAnswer";

interface SentRequest {
  url: string;
  method: string;
  body: unknown;
  contentType: string | null;
}

/** A stand-in service: answers from the given technique and psychology records. */
function fakeService(options: { techniques?: unknown[]; psychCards?: unknown[]; fail?: boolean; status?: number } = {}) {
  const sent: SentRequest[] = [];
  const fetchMock = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = String(input);
    sent.push({
      url,
      method: init?.method ?? "GET",
      body: init?.body ? JSON.parse(String(init.body)) : undefined,
      contentType: new Headers(init?.headers).get("Content-Type"),
    });
    if (options.fail) throw new TypeError("Failed to fetch");
    if (options.status) return Response.json({ error: "Nope" }, { status: options.status });
    if (url.startsWith("/api/techniques/batch")) return Response.json({ data: options.techniques ?? [] });
    if (url === "/api/psych-cards/by-ids") return Response.json({ data: options.psychCards ?? [] });
    const single = url.match(/^\/api\/techniques\/(\d+)$/);
    const technique = single && (options.techniques ?? []).find((t) => (t as { id?: number } | null)?.id === Number(single[1]));
    return technique ? Response.json({ data: technique }) : Response.json({ error: "Not found" }, { status: 404 });
  });
  vi.stubGlobal("fetch", fetchMock);
  return sent;
}

const technique = (id: number, name = `Technique ${id}`) => ({ id, name, techniqueNumber: String(id) });

beforeEach(() => {
  cardCache.clear();
  seedBuiltInCards();
});
afterEach(() => vi.unstubAllGlobals());

describe("seedBuiltInCards", () => {
  it("adds the nine built-in cards without replacing cached ones", () => {
    cardCache.clear();
    const mine = { ...builtInCards[0], name: "Already here" } as TechniqueCard;
    cardCache.set(-1, mine);
    seedBuiltInCards();
    expect([...cardCache.keys()].sort((a, b) => b - a)).toEqual([-1, -3, -4, -5, -6, -7, -8, -9, -10]);
    expect(cardCache.get(-1)).toBe(mine);
  });
});

describe("board card look-ups", () => {
  it.each<[string, unknown[], string[], unknown[]]>([
    ["mixed ids with a repeat", [5, -1, -100007, 5], ["/api/techniques/batch?ids=5"], [{ ids: [7] }]],
    ["only built-in cards", [-1, -3, -9, -10], [], []],
    ["the reserved chapter header id", [-2], [], []],
    ["ids in the given order, each once", [30, 4, 30, -100001, 12, -100001], ["/api/techniques/batch?ids=30,4,12"], [{ ids: [1] }]],
    ["values that are not whole ids", ["5,6", 2.5, null, Number.NaN, "7"], [], []],
  ])("%s", async (_label, ids, batches, psychBodies) => {
    const sent = fakeService({ techniques: [technique(5)], psychCards: [{ id: 7, title: "Shame" }] });
    await fetchCardsForBoard(ids);
    expect(sent.filter((r) => r.method === "GET").map((r) => r.url)).toEqual(batches);
    const posts = sent.filter((r) => r.method === "POST");
    expect(posts.map((r) => r.body)).toEqual(psychBodies);
    expect(posts.every((r) => r.url === "/api/psych-cards/by-ids" && r.contentType === "application/json")).toBe(true);
  });

  it("sends both look-ups at once rather than one after the other", async () => {
    const urls: string[] = [];
    let releaseBatch!: () => void;
    const batchHeld = new Promise<void>((resolve) => (releaseBatch = resolve));
    vi.stubGlobal("fetch", async (input: RequestInfo | URL) => {
      urls.push(String(input));
      if (String(input).startsWith("/api/techniques/batch")) await batchHeld;
      return Response.json({ data: [] });
    });
    const loading = fetchCardsForBoard([5, -100007]);
    await vi.waitFor(() => expect(urls).toContain("/api/psych-cards/by-ids"));
    releaseBatch();
    await loading;
  });

  it("seeds the built-in cards first, so that they are never requested", async () => {
    cardCache.clear();
    const sent = fakeService();
    await fetchCardsForBoard([-1, -8]);
    expect(sent).toEqual([]);
    expect(cardCache.get(-8)?.name).toBe("Time Craft");
  });

  it("stores what the service returns and asks nothing for cached ids", async () => {
    fakeService({ techniques: [technique(5, "Ticking Clock")], psychCards: [{ id: 7, title: "Shame", powerLogic: 6 }] });
    await fetchCardsForBoard([5, -100007]);
    expect(cardCache.get(5)?.name).toBe("Ticking Clock");
    expect(cardCache.get(-100007)).toMatchObject({ name: "Shame", pacingDelta: "Static" });

    const sent = fakeService();
    await fetchCardsForBoard([5, -100007, -1]);
    expect(sent).toEqual([]);
  });

  it.each([
    ["a network failure", { fail: true }],
    ["an error status", { status: 503 }],
  ])("keeps the cache as it was after %s, and a later fetch fills it in", async (_label, failure) => {
    fakeService(failure);
    await expect(fetchMissingCards([5])).rejects.toThrow();
    await expect(fetchMissingPsychCards([-100007])).rejects.toThrow();
    await fetchCardsForBoard([5, -100007]);
    expect(cardCache.has(5) || cardCache.has(-100007)).toBe(false);

    const sent = fakeService({ techniques: [technique(5)], psychCards: [{ id: 7, title: "Shame" }] });
    await fetchCardsForBoard([5, -100007]);
    expect(sent).toHaveLength(2);
    expect(cardCache.has(5) && cardCache.has(-100007)).toBe(true);
  });

  it("asks again only for the ids a partial answer left out", async () => {
    fakeService({ techniques: [technique(5)] });
    await fetchMissingCards([5, 6]);
    expect(cardCache.has(5) && !cardCache.has(6)).toBe(true);
    const sent = fakeService({ techniques: [technique(6)] });
    await fetchMissingCards([5, 6]);
    expect(sent.map((r) => r.url)).toEqual(["/api/techniques/batch?ids=6"]);
    expect(cardCache.has(6)).toBe(true);
  });

  it("ignores records that would land under a built-in or a missing id", async () => {
    fakeService({ techniques: [{ id: -1, name: "Hijack" }, { name: "No id" }, null, technique(8)] });
    await fetchMissingCards([8]);
    expect(cardCache.get(-1)?.name).toBe("Blank Scene Card");
    expect(cardCache.has(8)).toBe(true);
  });

  it("takes from a huge or hostile answer only the cards asked for, each text cut to its bound", async () => {
    const huge = "N".repeat(1 << 20);
    // A hundred thousand records, the asked ones among them with a name of a megabyte.
    const flood = (asked: number[], record: (id: number, name: string) => unknown) =>
      Array.from({ length: 100_000 }, (_, i) => record(i + 1, asked.includes(i + 1) ? huge : `Card ${i + 1}`));
    fakeService({
      techniques: flood([5, 6], (id, name) => ({ id, name })),
      psychCards: flood([7], (id, title) => ({ id, title })),
    });
    await fetchCardsForBoard([5, 6, -100007]);
    const fetched = [...cardCache.keys()].filter((id) => !builtInCards.some((card) => card.id === id));
    expect(fetched.sort((a, b) => a - b)).toEqual([-100007, 5, 6]);
    expect([5, 6, -100007].map((id) => cardCache.get(id)?.name.length)).toEqual([maxTextLength, maxTextLength, maxTextLength]);
  });

  it("rejects an answer larger than an answer may be, the cache as it was", async () => {
    vi.stubGlobal("fetch", async () => new Response(JSON.stringify({ data: [{ id: 5, name: "x".repeat(maxAnswerBytes) }] })));
    await expect(fetchMissingCards([5])).rejects.toThrow(/\/api\/techniques\/batch\?ids=5: an answer of more than/);
    await expect(fetchTechnique(5)).rejects.toThrow();
    expect(cardCache.has(5)).toBe(false);
  });

  it("rejects an answer whose data is not a list", async () => {
    vi.stubGlobal("fetch", async () => Response.json({ data: { id: 5, name: "x" } }));
    await expect(fetchMissingCards([5])).rejects.toThrow(/not a list/);
    expect(cardCache.has(5)).toBe(false);
  });
});

describe("fetchTechnique", () => {
  it("fetches one technique and caches it", async () => {
    const sent = fakeService({ techniques: [technique(21, "Subtext")] });
    await expect(fetchTechnique(21)).resolves.toMatchObject({ id: 21, name: "Subtext" });
    expect(sent.map((r) => r.url)).toEqual(["/api/techniques/21"]);
    expect(cardCache.get(21)?.name).toBe("Subtext");
  });

  it("rejects an unknown technique or an id that is not a technique id", async () => {
    const sent = fakeService();
    await expect(fetchTechnique(99)).rejects.toThrow();
    await expect(fetchTechnique(-1)).rejects.toThrow();
    expect(sent.map((r) => r.url)).toEqual(["/api/techniques/99"]);
  });
});
