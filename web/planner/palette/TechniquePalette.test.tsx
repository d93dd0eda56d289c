import { Profiler } from "react";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { FAVOURITES_KEY, FavouritesProvider, PSYCH_FAVOURITES_KEY, PsychFavouritesProvider } from "../../platform/favourites";
import { stateOf } from "../board/testing/boardFixture";
import { setSlotCard, setSlotTitle } from "../board/slotOperations";
import type { DragPayload } from "../board/drops";
import { cardCache, seedBuiltInCards } from "../store/cardCache";
import { normaliseCard, psychCardToCard, type TechniqueCard } from "../records/cardRecord";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { loadCatalogue } from "../templates/templateCatalogue";
import type { PaletteDrag } from "./paletteDrag";
import type { PaletteTab } from "../panels/paletteTab";
import { TechniquePalette } from "./TechniquePalette";

type Reply = { status?: number; body?: unknown } | "offline";

/** Answers the palette's service calls by "METHOD /path" (query left out); records each call. */
function fakeService(table: Record<string, Reply | ((path: string, body: unknown) => Reply)>) {
  const calls: string[] = [];
  vi.stubGlobal("fetch", async (path: string, init?: RequestInit) => {
    const method = init?.method ?? "GET";
    const body = typeof init?.body === "string" ? JSON.parse(init.body) : undefined;
    calls.push(`${method} ${path}`);
    const entry = table[`${method} ${path.split("?")[0]}`] ?? { status: 404, body: { error: "Not found" } };
    const reply = typeof entry === "function" ? entry(path, body) : entry;
    if (reply === "offline") throw new TypeError("Failed to fetch");
    return Response.json(reply.body ?? {}, { status: reply.status ?? 200 });
  });
  return { calls, sent: (prefix: string) => calls.filter((c) => c.startsWith(prefix)) };
}

function fakeDrag(payload: DragPayload | null = null) {
  const ends = new Set<(favourite: number | null) => void>();
  let favourite: number | null = null;
  const drag: PaletteDrag = {
    startSearchResultDrag: vi.fn(),
    startFavouriteDrag: vi.fn((_event, card: TechniqueCard) => void (favourite = card.id)),
    startLibraryCardDrag: vi.fn(),
    takeClickAfterDrag: () => false,
    payload: () => payload,
    draggedFavourite: () => favourite,
    onDragEnd: (listener) => {
      ends.add(listener);
      return () => void ends.delete(listener);
    },
  };
  const end = () => {
    const ended = favourite;
    favourite = null;
    act(() => ends.forEach((listener) => listener(ended)));
  };
  return { drag, end, setPayload: (next: DragPayload | null) => (payload = next) };
}

function mount(state: PlannerState, { tab = "arc" as PaletteTab, drag = fakeDrag().drag } = {}) {
  const store = createPlannerStore(state);
  const operations = { addCardToBoard: vi.fn(), addCardToActiveTrack: vi.fn() };
  const chooseTemplate = vi.fn();
  const draws = { count: 0 };
  const view = render(
    <Profiler id="palette" onRender={() => void draws.count++}>
      <FavouritesProvider>
        <PsychFavouritesProvider>
          <TechniquePalette store={store} drag={drag} operations={operations} chooseTemplate={chooseTemplate} tab={tab} onTabChange={() => {}} />
        </PsychFavouritesProvider>
      </FavouritesProvider>
    </Profiler>,
  );
  return { store, operations, chooseTemplate, view, draws };
}

const technique = (id: number, name: string, extra: object = {}) => ({ id, name, techniqueNumber: `T-${id}`, categoryName: "Plot Mechanics", ...extra });
const tileNames = (container: HTMLElement) => [...container.querySelectorAll("[data-technique-tile]")].map((tile) => tile.querySelector("[data-tile-name]")!.textContent);
const typeQuery = (text: string) => {
  const field = screen.getByRole("searchbox");
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
};

beforeEach(() => {
  cardCache.clear();
  seedBuiltInCards();
});
afterEach(() => vi.unstubAllGlobals());

describe("the palette's In Track tab", () => {
  it("shows the board's library cards with their scenes, counted from the board, and follows its edits", () => {
    fakeService({});
    cardCache.set(5, normaliseCard(technique(5, "Red Herring")));
    cardCache.set(8, normaliseCard(technique(8, "Ticking Clock")));
    const grief = psychCardToCard({ id: 7, title: "Grief", cardNum: "LO-01", lensName: "Loss" });
    cardCache.set(grief.id, grief);
    const { store, view } = mount(stateOf({ slotIds: [5, -1, grief.id, 5, null], titles: ["Opening", "Middle", "Loss", "Again", null], slotStacks: [null, [8], null, null, null] }));

    expect(screen.getByRole("tab", { name: "In Track · 3" })).toBeTruthy();
    expect(tileNames(view.container)).toEqual(["Red Herring", "Ticking Clock", "Grief"]);
    expect(screen.getByText("↳ Middle")).toBeTruthy();

    act(() => store.set((s) => ({ board: { ...s.board, slots: s.board.slots.map(() => null), stackSlots: s.board.stackSlots.map(() => null) } })));
    expect(screen.getByRole("tab", { name: "In Track · 0" })).toBeTruthy();
    expect(screen.getByText("Add techniques to your arc to see them here.")).toBeTruthy();
  });

  it.each<PaletteTab>(["arc", "favourites"])("with %s shown, draws nothing when a title is typed elsewhere, and counts again when a technique comes or goes", (tab) => {
    fakeService({});
    cardCache.set(5, normaliseCard(technique(5, "Red Herring")));
    cardCache.set(8, normaliseCard(technique(8, "Ticking Clock")));
    const { store, draws } = mount(stateOf({ slotIds: [5, -1, -1], titles: ["Opening", "Middle", "End"] }), { tab });
    const type = (slot: number, title: string) => act(() => store.set(setSlotTitle(store.get(), slot, title)!));
    const placeCard = (slot: number, id: number | null) => act(() => store.set(setSlotCard(store.get(), slot, id === null ? null : cardCache.get(id)!)!));

    draws.count = 0;
    for (const text of ["M", "Mi", "Mid", "Midd"]) type(1, text);
    expect(draws.count).toBe(0);

    placeCard(2, 8);
    expect(screen.getByRole("tab", { name: "In Track · 2" })).toBeTruthy();
    placeCard(0, null);
    expect(screen.getByRole("tab", { name: "In Track · 1" })).toBeTruthy();
    if (tab !== "arc") return;
    // The title of a card's own scene is shown on its tile as it is typed.
    type(2, "Finale");
    expect(screen.getByText("↳ Finale")).toBeTruthy();
  });
});

describe("the palette's favourites", () => {
  it("fetches each favourite missing from the cache once, keeps a dragged order when the drag ends, and drops removed ones", async () => {
    localStorage.setItem(FAVOURITES_KEY, JSON.stringify([3, 4, 9, 2]));
    cardCache.set(2, normaliseCard(technique(2, "Cached")));
    const service = fakeService({
      "GET /api/techniques/3": { body: { data: technique(3, "Three") } },
      "GET /api/techniques/4": { body: { data: technique(4, "Four") } },
    });
    const { drag, end } = fakeDrag();
    const { store, view } = mount(stateOf({ slotIds: [] }, {}, { favOrder: [4, 2] }), { tab: "favourites", drag });

    await waitFor(() => expect(tileNames(view.container)).toEqual(["Four", "Cached", "Three"]));
    expect(screen.getByRole("tab", { name: "Favourites · 3" })).toBeTruthy();
    expect(store.get().favOrder).toEqual([4, 2, 3, 9]);

    // "Four" dragged over "Three": it takes that place, and the order is kept once the drag ends.
    const tile = (id: number) => view.container.querySelector(`[data-technique-tile="${id}"]`)!;
    fireEvent.dragStart(tile(4));
    fireEvent.dragOver(tile(3), { dataTransfer: { dropEffect: "" } });
    expect(tileNames(view.container)).toEqual(["Cached", "Three", "Four"]);
    expect(store.get().favOrder).toEqual([4, 2, 3, 9]);
    end();
    expect(store.get().favOrder).toEqual([2, 3, 4, 9]);

    fireEvent.click(within(tile(3) as HTMLElement).getByRole("button", { name: "Remove from saved" }));
    await waitFor(() => expect(store.get().favOrder).toEqual([2, 4, 9]));
    expect(tileNames(view.container)).toEqual(["Cached", "Four"]);
    expect(JSON.parse(localStorage.getItem(FAVOURITES_KEY)!)).toEqual([4, 9, 2]);
    expect(service.calls.sort()).toEqual(["GET /api/techniques/3", "GET /api/techniques/4", "GET /api/techniques/9"]);
  });

  it("asks for the psychology favourites in one request, and keeps the list when a later request fails", async () => {
    localStorage.setItem(PSYCH_FAVOURITES_KEY, JSON.stringify([17]));
    let up = true;
    const service = fakeService({
      "POST /api/psych-cards/by-ids": () => (up ? { body: { data: [{ id: 17, title: "Shame", cardNum: "CU-05", lensName: "The Self", powerSuspense: 5 }] } } : "offline"),
      "GET /api/techniques": { body: { data: [] } },
      "GET /api/psych-cards/search": { body: { data: [{ id: 3, title: "Grief", cardNum: "LO-01", lensName: "Loss" }] } },
    });
    const { view } = mount(stateOf({ slotIds: [] }), { tab: "favourites" });
    await screen.findByText("Shame");
    expect(view.container.querySelector('[data-psych-tile="17"] [data-meter="Tension"]')?.getAttribute("data-level")).toBe("2");

    up = false;
    typeQuery("grief");
    fireEvent.click(await screen.findByText("♥ save"));
    await waitFor(() => expect(service.sent("POST")).toHaveLength(2));
    expect(screen.getByText("Shame")).toBeTruthy();
    expect(screen.queryByText(/failed|error/i)).toBeNull();
  });

  it("takes a technique result dropped on the grid as a new favourite", async () => {
    fakeService({ "GET /api/techniques/6": { body: { data: technique(6, "Foreshadowing") } } });
    const { drag, setPayload } = fakeDrag();
    mount(stateOf({ slotIds: [] }), { tab: "favourites", drag });
    const grid = (await screen.findByText(/They will appear here/)).closest("[data-favourites-grid]")!;

    setPayload({ source: "slot", slotIndex: 0, tech: normaliseCard(technique(6, "Foreshadowing")) });
    expect(fireEvent.dragOver(grid, { dataTransfer: { dropEffect: "" } })).toBe(true);
    setPayload({ source: "search", tech: normaliseCard(technique(6, "Foreshadowing")) });
    expect(fireEvent.dragOver(grid, { dataTransfer: { dropEffect: "" } })).toBe(false);
    expect(grid.getAttribute("data-drop-hover")).toBe("true");
    fireEvent.drop(grid);
    await screen.findByText("Foreshadowing");
    expect(JSON.parse(localStorage.getItem(FAVOURITES_KEY)!)).toEqual([6]);
    expect(grid.hasAttribute("data-drop-hover")).toBe(false);
  });
});

describe("the palette's search", () => {
  // The catalogue is a chunk of its own; loaded here once, the palette finds it ready.
  beforeAll(() => loadCatalogue(), 60_000);

  it("shows matching templates and tool cards at once, the techniques after the pause, and opens a template's dialog", async () => {
    fakeService({
      "GET /api/techniques": (path) => ({ body: { data: path.includes("search=fore") ? [technique(6, "Foreshadowing")] : [] } }),
      "GET /api/psych-cards/search": { body: { data: [] } },
    });
    const { chooseTemplate } = mount(stateOf({ slotIds: [] }));
    typeQuery("fore");
    await screen.findByText("Navigating Enchanted Forest");
    const rows = [...document.querySelectorAll("[data-template-result]")].map((row) => row.textContent);
    expect(rows).toEqual(["ScBragging Before Immediate FailureComedy · 4 beatsStack Template", "ScNavigating Enchanted ForestFantasy · 5 beatsStack Template", "ScWorld Forever ChangedFantasy · 5 beatsStack Template"]);
    expect(screen.getByText("Searching…")).toBeTruthy();
    await screen.findByText("Foreshadowing");
    expect(screen.getByText("T-6 · Plot Mechanics")).toBeTruthy();
    expect(screen.queryByText("No results found.")).toBeNull();

    fireEvent.click(screen.getByText("Navigating Enchanted Forest"));
    expect(chooseTemplate).toHaveBeenCalledWith(expect.objectContaining({ name: "Navigating Enchanted Forest", category: "scene" }));
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("");
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("shows a lone matching tool card without 'No results found.', and says it when nothing matches", async () => {
    fakeService({ "GET /api/techniques": { body: { data: [] } }, "GET /api/psych-cards/search": "offline" });
    const { operations } = mount(stateOf({ slotIds: [] }));
    typeQuery("photo");
    await waitFor(() => expect(screen.queryByText("Searching…")).toBeNull());
    expect(screen.getByText("Photo Card")).toBeTruthy();
    expect(screen.queryByText("No results found.")).toBeNull();
    fireEvent.click(screen.getByText("Photo Card"));
    expect(operations.addCardToActiveTrack).toHaveBeenCalledWith(expect.objectContaining({ id: -10 }));

    typeQuery("zzz");
    await screen.findByText("No results found.");
  });

  it.each([
    ["the full technique when the service gives it", { body: { data: technique(6, "Foreshadowing", { definition: "Hints.", pacingDelta: "Static" }) } }, { definition: "Hints.", pacingDelta: "Static" }],
    ["the card as the row shows it when it does not", { status: 401, body: { error: "Sign in" } } as Reply, { definition: "", pacingDelta: "Acceleration" }],
  ])("'+ Track' adds %s", async (_, full, added) => {
    fakeService({
      "GET /api/techniques": { body: { data: [technique(6, "Foreshadowing", { definition: "Hints.", pacingDelta: "Acceleration" })] } },
      "GET /api/psych-cards/search": { body: { data: [] } },
      "GET /api/techniques/6": full,
    });
    const { operations } = mount(stateOf({ slotIds: [] }));
    typeQuery("fore");
    fireEvent.click(await screen.findByRole("button", { name: "+ Track" }));
    await waitFor(() => expect(operations.addCardToBoard).toHaveBeenCalledTimes(1));
    expect(operations.addCardToBoard.mock.calls[0][0]).toMatchObject({ id: 6, name: "Foreshadowing", ...added });
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  it("closes on Escape keeping the query, on a press outside, and '✕' clears it", async () => {
    fakeService({ "GET /api/techniques": { body: { data: [] } }, "GET /api/psych-cards/search": { body: { data: [] } } });
    mount(stateOf({ slotIds: [] }));
    typeQuery("time");
    expect(screen.getByRole("listbox")).toBeTruthy();
    // The search field's own Escape (emptying it) is refused.
    expect(fireEvent.keyDown(screen.getByRole("searchbox"), { key: "Escape" })).toBe(false);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("time");
    fireEvent.focus(screen.getByRole("searchbox"));
    expect(screen.getByRole("listbox")).toBeTruthy();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("listbox")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Clear search" }));
    expect((screen.getByRole("searchbox") as HTMLInputElement).value).toBe("");
  });
});

describe("the palette's starter packs", () => {
  it("loads a pack once, showing it as loading the first time, and closes it from the pack or the tabs", async () => {
    const service = fakeService({});
    vi.stubGlobal(
      "fetch",
      vi.fn(async (path: string) => {
        service.calls.push(path);
        const id = Number(path.split("/").pop());
        return Response.json({ data: technique(id, `Technique ${id}`) });
      }),
    );
    const { view } = mount(stateOf({ slotIds: [] }));
    const choose = () => {
      fireEvent.click(screen.getByRole("button", { name: /Starter Packs/ }));
      fireEvent.click(within(screen.getByRole("menu")).getByText("Horror"));
    };
    choose();
    expect(screen.getByText("Loading pack…")).toBeTruthy();
    await waitFor(() => expect(tileNames(view.container)).toHaveLength(25));
    expect(screen.getByRole("button", { name: /🕯️ Horror/ })).toBeTruthy();
    expect(screen.getByText("Explore all 700+ techniques in the Index →").getAttribute("href")).toBe("/archive");

    fireEvent.click(screen.getByText("← My cards"));
    expect(screen.getByText("Add techniques to your arc to see them here.")).toBeTruthy();
    choose();
    expect(screen.queryByText("Loading pack…")).toBeNull();
    expect(tileNames(view.container)).toHaveLength(25);
    fireEvent.click(screen.getByRole("tab", { name: /Favourites/ }));
    expect(view.container.querySelector("[data-open-pack]")).toBeNull();
    expect(service.calls).toHaveLength(25);
  });
});
