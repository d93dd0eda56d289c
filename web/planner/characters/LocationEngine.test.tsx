import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { boardOperations } from "../board/boardOperations";
import { emptyFilterState, type BeatFilterState } from "../filter/filterState";
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { emptyProjectRecords, readProjectRecord, type ProjectRecords } from "../records/projectRecords";
import { castCommands } from "../page/castCommands";
import { SidePanelHost } from "../panels/SidePanelHost";
import { sidePanelMounts } from "../page/sidePanelMounts";
import { createSidePanels } from "../panels/sidePanels";
import { useLocationFilter } from "./locationFilter";
import { locationRemovalText, orderedAnswers } from "./locationProfiles";
import { daysAgoDate } from "./storyDates";

const active: Board = {
  id: "board-a",
  name: "One",
  slotIds: [1, 2, 3],
  titles: ["Dawn", null, "Dusk"],
  slotLocations: ["Harbour", "Harbour", null],
  slotStacks: [null, null, [-1]],
  stackLocations: [null, null, ["Mill"]],
};
const other: Board = { id: "board-b", name: "Two", slotIds: [4], slotLocations: ["Harbour"] };

const photo = "data:image/webp;base64,AA";

async function openProject(records: Partial<Record<keyof ProjectRecords, unknown>> = {}) {
  const read = Object.fromEntries(Object.entries(records).map(([k, v]) => [k, readProjectRecord(k as keyof ProjectRecords, v)]));
  const store = createPlannerStore({
    ...initialPlannerState(),
    activeId: "board-a",
    projectKey: "board-a",
    loading: true,
    startScreen: false,
    planners: [active, other],
    records: { ...emptyProjectRecords(), ...read },
  });
  await applyBoardToState(store, active);
  store.set({ loading: false, loaded: true, planners: [active, other] });
  const panels = createSidePanels();
  const filter = { current: emptyFilterState as BeatFilterState };
  function Host() {
    const [state, setState] = useState<BeatFilterState>(emptyFilterState);
    filter.current = state;
    const [cast] = useState(() => castCommands(store, setState));
    const locationFilter = useLocationFilter({ state, setState });
    return <SidePanelHost mounts={sidePanelMounts} store={store} operations={boardOperations(store, { pointerSlot: () => null })} panels={panels} goToSlot={() => {}} cast={cast} locationFilter={locationFilter} />;
  }
  render(<Host />);
  act(() => panels.openSidePanel("location", "partial"));
  return { store, filter };
}

const row = (name: string) => document.querySelector(`[data-location-row="${name}"]`) as HTMLElement;
const badges = (name: string) => ({
  photo: row(name).querySelector("[data-photo-badge]") !== null,
  entries: row(name).querySelector("[data-entry-count]")?.textContent ?? null,
  used: row(name).querySelector("[data-usage-count]")?.textContent ?? null,
});
const profile = (store: Awaited<ReturnType<typeof openProject>>["store"], name: string) => Object.getOwnPropertyDescriptor(store.get().records.locProfiles, name)?.value;

function addAnswer(question: string, text: string) {
  fireEvent.change(screen.getByLabelText("Question"), { target: { value: question } });
  fireEvent.change(screen.getByLabelText("New entry"), { target: { value: text } });
  fireEvent.keyDown(screen.getByLabelText("New entry"), { key: "Enter" });
}

afterEach(() => vi.useRealTimers());

describe("Location Engine on the page", () => {
  it("lists the locations of every board with their badges; one used only in stacked cards counts 0 and has no Used In", async () => {
    await openProject({ extraLocs: ["Attic"], locProfiles: { Harbour: { notes: "", photo, entries: [{ id: "e1", field: "purpose", text: "Trade" }] } } });
    expect([...document.querySelectorAll("[data-location-row]")].map((r) => r.getAttribute("data-location-row"))).toEqual(["Attic", "Harbour", "Mill"]);
    expect(badges("Harbour")).toEqual({ photo: true, entries: "1", used: "2" });
    expect(badges("Mill")).toEqual({ photo: false, entries: null, used: null });
    fireEvent.click(row("Mill"));
    expect(document.querySelector("[data-location-detail]")?.getAttribute("data-location-detail")).toBe("Mill");
    expect(document.querySelector("[data-used-in]")).toBeNull();
    fireEvent.click(screen.getByText("All locations"));
    fireEvent.click(row("Harbour"));
    expect(within(document.querySelector("[data-used-in]") as HTMLElement).getAllByRole("button").map((b) => b.textContent)).toEqual(["Dawn ↗", "Scene 02 ↗"]);
  });

  it("adds a trimmed new location once; Escape cancels", async () => {
    const { store } = await openProject();
    fireEvent.click(screen.getByText("+ Add Location"));
    fireEvent.change(screen.getByPlaceholderText("Location name…"), { target: { value: "  Attic  " } });
    fireEvent.keyDown(screen.getByPlaceholderText("Location name…"), { key: "Enter" });
    fireEvent.click(screen.getByText("+ Add Location"));
    fireEvent.change(screen.getByPlaceholderText("Location name…"), { target: { value: "Harbour" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Location name…"), { key: "Enter" });
    fireEvent.click(screen.getByText("+ Add Location"));
    fireEvent.change(screen.getByPlaceholderText("Location name…"), { target: { value: "Cellar" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Location name…"), { key: "Escape" });
    expect(store.get().records.extraLocs).toEqual(["Attic"]);
  });

  it("orders answers by question, stores the question a row is moved to, and dates the linked scene", async () => {
    const { store } = await openProject();
    fireEvent.click(row("Harbour"));
    addAnswer("history", "Old port");
    addAnswer("purpose", "  Trade  ");
    addAnswer("history", "Burned once");
    expect(screen.getByLabelText("New entry")).toHaveProperty("value", "");
    expect(document.activeElement).toBe(screen.getByLabelText("New entry"));
    expect([...document.querySelectorAll("[data-entry-row]")].map((r) => r.textContent?.replace("▶", ""))).toEqual(["PurposeTrade", "HistoryOld port", "HistoryBurned once"]);
    fireEvent.click(screen.getByText("Old port"));
    fireEvent.change(screen.getByLabelText("Link scene"), { target: { value: "0.p" } });
    fireEvent.change(screen.getByLabelText("Category"), { target: { value: "power" } });
    fireEvent.click(screen.getByText(/📅/));
    expect(screen.queryByText(/Age/)).toBeNull();
    fireEvent.click(screen.getByText("1 week ago"));
    const entries = profile(store, "Harbour").entries;
    expect(entries[0]).toEqual({ id: expect.any(String), field: "power", text: "Old port", sceneRefs: [0], sceneRefStacks: [null], sceneRefBoards: [store.get().activeId], date: daysAgoDate(7) });
    expect(entries.map((e: { text: string }) => e.text)).toEqual(["Old port", "Trade", "Burned once"]);
    expect(store.get().board.slotDateValues[0]).toBe(daysAgoDate(7));
  });

  it("makes an orphan scene for an answer, titled by location and answer, and links the answer to it", async () => {
    const { store } = await openProject({ locProfiles: { Harbour: { notes: "", photo: null, entries: [{ id: "e1", field: "purpose", text: "Trade", date: "2024-05-01" }] } } });
    fireEvent.click(row("Harbour"));
    fireEvent.click(screen.getByText("Trade"));
    fireEvent.click(screen.getByText("+ New Orphan Scene"));
    const { board } = store.get();
    const slot = board.slotTitles.indexOf("Harbour — Trade");
    expect(slot).toBeGreaterThan(-1);
    expect(board.slotDateValues[slot]).toBe("2024-05-01");
    const [entry] = profile(store, "Harbour").entries;
    expect([entry.sceneRefs, entry.sceneRefStacks]).toEqual([[slot], [null]]);
  });

  it("undo of a deleted answer puts only that answer back, keeping a photo and an answer added since", async () => {
    vi.useFakeTimers();
    const { store } = await openProject({ locProfiles: { Harbour: { notes: "", photo: null, entries: [{ id: "e1", field: "purpose", text: "Trade" }, { id: "e2", field: "rules", text: "No fires" }] } } });
    fireEvent.click(row("Harbour"));
    fireEvent.click(screen.getByText("Trade"));
    fireEvent.click(screen.getByText("Remove"));
    fireEvent.click(screen.getByText("Confirm delete"));
    expect(screen.getByRole("status").textContent).toContain("Entry removed");
    addAnswer("power", "The guild");
    act(() => store.set((s) => ({ records: { ...s.records, locProfiles: { ...s.records.locProfiles, Harbour: { ...profile(store, "Harbour"), photo } } } })));
    fireEvent.click(screen.getByText("Undo"));
    expect(profile(store, "Harbour").photo).toBe(photo);
    expect(profile(store, "Harbour").entries.map((e: { id: string; text: string }) => e.text)).toEqual(["Trade", "No fires", "The guild"]);
    fireEvent.click(screen.getByText("No fires"));
    fireEvent.click(screen.getByText("Remove"));
    fireEvent.click(screen.getByText("Confirm delete"));
    act(() => vi.advanceTimersByTime(6000));
    expect(screen.queryByText("Undo")).toBeNull();
  });

  it("removes a location from both boards and the records; the filter set to it is cleared", async () => {
    const { store, filter } = await openProject({ extraLocs: ["Harbour"], locProfiles: { Harbour: { notes: "", photo, entries: [{ id: "e1", field: "purpose", text: "Trade" }] } } });
    fireEvent.click(within(row("Harbour")).getByTitle("Filter by location"));
    expect(filter.current.activeLocationFilter).toBe("Harbour");
    expect(within(row("Harbour")).getByTitle("Remove filter")).toBeTruthy();
    fireEvent.click(row("Harbour"));
    fireEvent.click(screen.getByText("Remove Location"));
    const dialog = screen.getByRole("alertdialog", { name: "Remove “Harbour”?" });
    expect(dialog.textContent).toContain(locationRemovalText(1, 2));
    fireEvent.click(within(dialog).getByText("Permanently Delete"));
    const s = store.get();
    expect(s.board.slotLocations.slice(0, 3)).toEqual([null, null, null]);
    expect(s.planners.find((b) => b.id === "board-b")?.slotLocations).toEqual([null]);
    expect(s.records.extraLocs).toEqual([]);
    expect(profile(store, "Harbour")).toBeUndefined();
    expect(filter.current.activeLocationFilter).toBeNull();
    expect([...document.querySelectorAll("[data-location-row]")].map((r) => r.getAttribute("data-location-row"))).toEqual(["Mill"]);
  });

  it.each([
    ["a 7 MB JPEG", new File([new Uint8Array(7 * 1024 * 1024)], "big.jpg", { type: "image/jpeg" }), "Image must be under 6 MB."],
    ["a GIF", new File([new Uint8Array(10)], "a.gif", { type: "image/gif" }), "Only JPEG and PNG files are accepted."],
  ])("refuses %s dropped on the photo zone with its text and stores nothing", async (_, file, message) => {
    const { store } = await openProject();
    fireEvent.click(row("Harbour"));
    const zone = document.querySelector("[data-photo-drop]") as HTMLElement;
    fireEvent.dragOver(zone, { dataTransfer: { types: ["Files"], files: [file] } });
    expect(zone.textContent).toBe("Drop to upload");
    fireEvent.drop(zone, { dataTransfer: { types: ["Files"], files: [file] } });
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", message);
    expect(profile(store, "Harbour")).toBeUndefined();
  });

  it("leaves a drag without files alone", async () => {
    await openProject();
    fireEvent.click(row("Harbour"));
    const zone = document.querySelector("[data-photo-drop]") as HTMLElement;
    const over = fireEvent.dragOver(zone, { dataTransfer: { types: ["text/plain"], files: [] } });
    expect(over).toBe(true);
    expect(zone.textContent).toBe("Drop photo or click · JPG or PNG · max 6 MB");
    fireEvent.drop(zone, { dataTransfer: { types: ["text/plain"], files: [] } });
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("location texts", () => {
  it.each([
    [0, 0, "This will permanently remove the location and all attached data: notes, photo, and scene links. This cannot be undone."],
    [1, 1, "This will permanently remove the location and all attached data: 1 profile entry, linked to 1 scene, notes, photo, and scene links. This cannot be undone."],
    [3, 2, "This will permanently remove the location and all attached data: 3 profile entries, linked to 2 scenes, notes, photo, and scene links. This cannot be undone."],
  ])("%i entries, %i scenes", (entries, scenes, text) => expect(locationRemovalText(entries, scenes)).toBe(text));

  it("orders answers by question, an unknown question last, one question's answers in list order", () => {
    const e = (id: string, field: string) => ({ id, field, text: id });
    expect(orderedAnswers([e("a", "outsiders"), e("b", "odd"), e("c", "purpose"), e("d", "outsiders"), e("e", "purpose")]).map((x) => x.id)).toEqual(["c", "e", "a", "d", "b"]);
  });
});
