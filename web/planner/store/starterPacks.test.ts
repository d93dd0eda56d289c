// @vitest-environment node
import { cardCache, seedBuiltInCards } from "./cardCache";
import { normaliseCard } from "../records/cardRecord";
import { createStarterPackLoader, starterPacks, type StarterPackView } from "./starterPacks";

const thriller = starterPacks.find((pack) => pack.id === "thriller")!;

/** Answers the single technique look-up; ids in `missing` fail, and each answer waits for `gate`. */
function fakeTechniques(missing: number[] = [], gate: Promise<void> = Promise.resolve()) {
  const requested: number[] = [];
  vi.stubGlobal("fetch", async (input: RequestInfo | URL) => {
    const id = Number(String(input).replace("/api/techniques/", ""));
    requested.push(id);
    await gate;
    if (missing.includes(id)) return Response.json({ error: "Not found" }, { status: 404 });
    return Response.json({ data: { id, name: `Technique ${id}` } });
  });
  return requested;
}

function recorder() {
  const views: StarterPackView[] = [];
  const loader = createStarterPackLoader((view) => views.push(view));
  return { views, loader };
}

beforeEach(() => {
  cardCache.clear();
  seedBuiltInCards();
});
afterEach(() => vi.unstubAllGlobals());

describe("starter packs", () => {
  it("lists the six packs in order", () => {
    expect(starterPacks.map((pack) => pack.id)).toEqual([
      "writer-basics",
      "contemporary",
      "dark-romance",
      "thriller",
      "lit-fic",
      "horror",
    ]);
    expect(starterPacks.map((pack) => pack.ids.length)).toEqual([25, 24, 22, 20, 22, 25]);
  });

  it("shows the pack as loading, then its cards in the pack's order, leaving failed ids out", async () => {
    const requested = fakeTechniques([9, 22]);
    cardCache.set(1, normaliseCard({ id: 1, name: "Cached one" }));
    const { views, loader } = recorder();
    await loader.loadStarterPack("thriller");

    expect(views[0]).toEqual({ packId: "thriller", loading: true, cards: [] });
    const done = views.at(-1)!;
    expect(done.loading).toBe(false);
    expect(done.cards.map((card) => card.id)).toEqual(thriller.ids.filter((id) => id !== 9 && id !== 22));
    expect(done.cards[0].name).toBe("Cached one");
    expect(requested).not.toContain(1);
    expect(cardCache.has(265)).toBe(true);
  });

  it("fetches a pack once, also when it is opened again while still loading", async () => {
    let release!: () => void;
    const requested = fakeTechniques([], new Promise((resolve) => (release = resolve)));
    const { views, loader } = recorder();
    const first = loader.loadStarterPack("horror");
    const second = loader.loadStarterPack("horror");
    release();
    await Promise.all([first, second]);
    await loader.loadStarterPack("horror");

    expect(requested).toHaveLength(25);
    expect(views.at(-1)).toMatchObject({ packId: "horror", loading: false });
    expect(views.at(-1)!.cards).toHaveLength(25);
  });

  it("shows a pack opened before at once, without a loading state", async () => {
    fakeTechniques();
    const { views, loader } = recorder();
    await loader.loadStarterPack("lit-fic");
    views.length = 0;
    void loader.loadStarterPack("lit-fic");
    expect(views).toHaveLength(1);
    expect(views[0]).toMatchObject({ packId: "lit-fic", loading: false });
  });

  it("does not show a pack that finished loading after another was opened or the pack was closed", async () => {
    let release!: () => void;
    fakeTechniques([], new Promise((resolve) => (release = resolve)));
    const { views, loader } = recorder();
    const slow = loader.loadStarterPack("horror");
    const other = loader.loadStarterPack("thriller");
    release();
    await Promise.all([slow, other]);
    expect(views.filter((view) => !view.loading).map((view) => view.packId)).toEqual(["thriller"]);

    const closed = recorder();
    let releaseClosed!: () => void;
    fakeTechniques([], new Promise((resolve) => (releaseClosed = resolve)));
    const pending = closed.loader.loadStarterPack("contemporary");
    closed.loader.closeStarterPack();
    releaseClosed();
    await pending;
    expect(closed.views.map((view) => view.loading)).toEqual([true]);
  });

  it("does nothing for a pack id that is not in the table", async () => {
    const requested = fakeTechniques();
    const { views, loader } = recorder();
    await loader.loadStarterPack("westerns");
    expect(views).toEqual([]);
    expect(requested).toEqual([]);
  });
});
