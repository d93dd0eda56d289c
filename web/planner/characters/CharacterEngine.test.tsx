import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { boardOperations } from "../board/boardOperations";
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { emptyProjectRecords, readProjectRecord, type ProjectRecords } from "../records/projectRecords";
import { castCommands } from "../page/castCommands";
import { SidePanelHost } from "../panels/SidePanelHost";
import { sidePanelMounts } from "../page/sidePanelMounts";
import { createSidePanels } from "../panels/sidePanels";
import { flushEditors } from "../store/flushEditors";
import type { StickyNoteActions } from "../panels/mountProps";
import { daysAgoDate } from "./storyDates";

const active: Board = { id: "board-a", name: "One", slotIds: [1, 2, 3], titles: ["Dawn", "Duel", "Dusk"], sceneChars: [["Ann"], ["Bo", "constructor"], null] };
const other: Board = { id: "board-b", name: "Two", slotIds: [4], sceneChars: [["Cy"]] };

async function openProject(records: Partial<Record<keyof ProjectRecords, unknown>> = {}, notes?: StickyNoteActions, board: Board = active) {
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
  await applyBoardToState(store, board);
  store.set({ loading: false, loaded: true, planners: [active, other] });
  const panels = createSidePanels();
  const cast = castCommands(store, () => {});
  const view = render(<SidePanelHost mounts={sidePanelMounts} store={store} operations={boardOperations(store, { pointerSlot: () => null })} panels={panels} goToSlot={() => {}} cast={cast} notes={notes} />);
  act(() => panels.openSidePanel("char", "full"));
  return { store, panels, view };
}

const rowNames = () => [...document.querySelectorAll("[data-character-row]")].map((row) => row.getAttribute("data-character-row"));
const open = (name: string) => fireEvent.click(document.querySelector(`[data-character-row="${name}"]`) as HTMLElement);

afterEach(() => vi.useRealTimers());

describe("Character Engine on the page", () => {
  it("lists the characters of every board A-Z; in Hierarchy a character the stored order lacks is last in Extras", async () => {
    const { store } = await openProject({ charOrder: { mode: "manual", zones: { main: ["Cy"], secondary: ["Ann"], extras: [] } }, extraChars: ["Di"] });
    expect(rowNames()).toEqual(["Cy", "Ann", "Bo", "constructor", "Di"]);
    expect([...document.querySelectorAll("[data-character-list] h4")].map((h) => h.textContent)).toEqual(["Main", "Secondary", "Extras"]);
    fireEvent.click(within(document.querySelector('[data-character-row="Di"]') as HTMLElement).getByTitle("Move to Main"));
    expect(store.get().records.charOrder.zones.main).toEqual(["Cy", "Di"]);
    fireEvent.click(screen.getByRole("button", { name: "A-Z" }));
    expect(rowNames()).toEqual(["Ann", "Bo", "constructor", "Cy", "Di"]);
    expect(store.get().records.charOrder.mode).toBe("alpha");
  });

  it("gives a character called constructor a bio, a fact linked to a scene and a colour", async () => {
    const { store } = await openProject();
    fireEvent.click(within(document.querySelector('[data-character-row="constructor"]') as HTMLElement).getByTitle("Change colour"));
    fireEvent.click(screen.getByLabelText("#4a70a8"));
    open("constructor");
    fireEvent.click(screen.getByRole("tab", { name: "Bio" }));
    fireEvent.change(screen.getByLabelText("Occupation"), { target: { value: "Builder" } });
    fireEvent.click(screen.getByRole("tab", { name: "Facts" }));
    fireEvent.click(screen.getByText("+ Add Fact"));
    fireEvent.change(screen.getByLabelText("Category"), { target: { value: "skills" } });
    fireEvent.change(screen.getByPlaceholderText("Add a fact…"), { target: { value: "  Lays bricks  " } });
    fireEvent.click(screen.getByText("+ Add Fact Entry"));
    fireEvent.click(screen.getByText("Lays bricks"));
    fireEvent.change(screen.getByLabelText("Link scene"), { target: { value: "1.p" } });
    fireEvent.click(screen.getByText(/📅/));
    fireEvent.click(screen.getByText("1 week ago"));

    const { records, board } = store.get();
    const own = <T,>(map: unknown) => Object.getOwnPropertyDescriptor(map, "constructor")?.value as T;
    expect(own(records.charColors)).toBe("#4a70a8");
    expect(own<{ occupation: string }>(records.charBios).occupation).toBe("Builder");
    expect(own<unknown[]>(records.charFacts)).toEqual([
      { id: expect.any(String), category: "skills", text: "Lays bricks", sceneRefs: [1], sceneRefStacks: [null], sceneRefBoards: [store.get().activeId], date: daysAgoDate(7), ageAtEvent: null },
    ]);
    expect(board.slotDateValues[1]).toBe(daysAgoDate(7));
  });

  it("dates an entry by age: the bio's age first, then years before it, and an age above it as today", async () => {
    const { store } = await openProject({ charBackstory: { Ann: [{ id: "b", category: "trauma", text: "The flood" }] } });
    open("Ann");
    fireEvent.click(screen.getByRole("tab", { name: "Backstory" }));
    fireEvent.click(screen.getByText("The flood"));
    fireEvent.click(screen.getByText(/📅/));
    fireEvent.click(screen.getByRole("tab", { name: "Age" }));
    expect(screen.getByText("Set Ann's current age to use this feature.")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Current age"), { target: { value: "40" } });
    fireEvent.click(screen.getByText("Save to Bio"));
    expect(store.get().records.charBios.Ann).toEqual({ age: "40" });

    const backstory = () => (store.get().records.charBackstory.Ann as { ageAtEvent?: number; date?: string }[])[0];
    fireEvent.change(screen.getByLabelText("Age when it happened"), { target: { value: "30" } });
    expect(screen.getByText("10 years prior")).toBeTruthy();
    fireEvent.click(screen.getByText("Set"));
    expect([backstory().ageAtEvent, backstory().date]).toEqual([30, daysAgoDate(3650)]);
    fireEvent.change(screen.getByLabelText("Age when it happened"), { target: { value: "45" } });
    expect(screen.getByText("5 years ahead")).toBeTruthy();
    fireEvent.click(screen.getByText("Set"));
    expect([backstory().ageAtEvent, backstory().date]).toEqual([45, daysAgoDate(0)]);
    fireEvent.click(screen.getByText("Clear"));
    expect([backstory().ageAtEvent, backstory().date]).toEqual([null, null]);
  });

  it("expanded view: pills in pill order that drag to a new order, and the text and link filters", async () => {
    const { store } = await openProject({
      charPillOrder: ["Cy"],
      charFacts: { Bo: [{ id: "f1", category: "habits", text: "Sings at dawn", sceneRefs: [0] }, { id: "f2", category: "habits", text: "Sleeps late" }] },
    });
    fireEvent.click(screen.getByTitle("Expand character view"));
    const pills = () => [...document.querySelectorAll("[data-character-pill]")].map((p) => p.getAttribute("data-character-pill"));
    expect(pills()).toEqual(["Cy", "Ann", "Bo", "constructor"]);
    expect(screen.getByText("Select a character above to begin")).toBeTruthy();
    const pill = (name: string) => document.querySelector(`[data-character-pill="${name}"]`) as HTMLElement;
    const dataTransfer = { setData: () => {} };
    fireEvent.dragStart(pill("constructor"), { dataTransfer });
    fireEvent.dragOver(pill("Cy"), { dataTransfer });
    // The page has no layout here, so the drop lands on the pill's right half.
    fireEvent.drop(pill("Cy"), { dataTransfer });
    expect(store.get().records.charPillOrder).toEqual(["Cy", "constructor", "Ann", "Bo"]);

    fireEvent.click(pill("Bo"));
    const facts = () => [...document.querySelectorAll('[data-column="facts"] [data-entry-row]')].map((r) => r.getAttribute("data-entry-row"));
    expect(facts()).toEqual(["f1", "f2"]);
    fireEvent.click(screen.getByRole("button", { name: "used" }));
    expect(facts()).toEqual(["f1"]);
    fireEvent.click(screen.getByRole("button", { name: "unused" }));
    expect(facts()).toEqual(["f2"]);
    fireEvent.click(screen.getByRole("button", { name: "all" }));
    fireEvent.change(screen.getByLabelText("Filter entries"), { target: { value: "DAWN" } });
    expect(facts()).toEqual(["f1"]);
    expect(within(document.querySelector('[data-column="motivations"]') as HTMLElement).getByText("No entries yet.")).toBeTruthy();
  });

  it("Undo puts a deleted entry back in its place and keeps an entry edited since", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const facts = { Ann: [{ id: "a", category: "habits", text: "Whistles" }, { id: "b", category: "habits", text: "Hums" }, { id: "c", category: "habits", text: "Knits" }] };
    const { store } = await openProject({ charFacts: facts });
    open("Ann");
    fireEvent.click(screen.getByRole("tab", { name: "Facts" }));
    fireEvent.click(screen.getByText("Hums"));
    fireEvent.click(screen.getByText("Remove"));
    fireEvent.click(screen.getByText("Confirm delete"));
    expect(screen.getByRole("status").textContent).toContain("Fact removed");
    fireEvent.click(screen.getByText("Knits"));
    fireEvent.change(screen.getByLabelText("Entry text"), { target: { value: "Knits scarves" } });
    fireEvent.click(screen.getByText("Done"));
    act(() => vi.advanceTimersByTime(5000));
    fireEvent.click(screen.getByText("Undo"));
    expect((store.get().records.charFacts.Ann as { text: string }[]).map((f) => f.text)).toEqual(["Whistles", "Hums", "Knits scarves"]);
    expect(screen.queryByRole("status")).toBeNull();

    fireEvent.click(screen.getByText("Whistles"));
    fireEvent.click(screen.getByText("Remove"));
    fireEvent.click(screen.getByText("Confirm delete"));
    act(() => vi.advanceTimersByTime(6000));
    expect(screen.queryByText("Undo")).toBeNull();
  });

  it("keeps entry text and a new name typed when the panel closes without a blur, and before a save", async () => {
    const { store, panels } = await openProject({ charProfiles: { Ann: [{ id: "m", type: "fear", text: "Heights" }] } });
    open("Ann");
    fireEvent.click(screen.getByText("Heights"));
    fireEvent.change(screen.getByLabelText("Entry text"), { target: { value: "Deep water" } });
    act(() => flushEditors());
    expect((store.get().records.charProfiles.Ann as { text: string }[])[0].text).toBe("Deep water");
    fireEvent.change(screen.getByLabelText("Entry text"), { target: { value: "Open sky" } });
    fireEvent.click(screen.getByTitle("Click to rename"));
    fireEvent.change(screen.getByLabelText("Character name"), { target: { value: "Annie" } });
    act(() => panels.closeSidePanel("char"));
    const { records, board } = store.get();
    expect(Object.keys(records.charProfiles)).toEqual(["Annie"]);
    expect((records.charProfiles.Annie as { text: string }[])[0].text).toBe("Open sky");
    expect(board.slotChars[0]).toEqual(["Annie"]);
  });

  it("asks before removing a character, counting what goes, and removes her from both boards", async () => {
    const { store } = await openProject({
      charProfiles: { Cy: [{ id: "m1", type: "fear", text: "Dark" }] },
      charFacts: { Cy: [{ id: "f1", category: "habits", text: "x" }, { id: "f2", category: "habits", text: "y" }] },
    });
    open("Cy");
    fireEvent.click(screen.getByText("Remove Character"));
    const dialog = screen.getByRole("alertdialog", { name: "Remove “Cy”?" });
    expect(dialog.textContent).toContain(
      "This will permanently remove the character and all attached data: 1 motivation entry, 2 facts, notes, photo, scene links, and any references in PP/SQ/KN items. This cannot be undone.",
    );
    fireEvent.click(screen.getByText("Permanently Delete"));
    expect(rowNames()).toEqual(["Ann", "Bo", "constructor"]);
    expect(store.get().planners.find((b) => b.id === "board-b")?.sceneChars).toEqual([[]]);
  });
});

describe("the Character Engine asked by the page", () => {
  const note = (id: string, chars: string[], createdAt: number) => ({ id, text: `note ${id}`, color: "yellow", category: "character", chars, done: false, createdAt });
  const noteActions = () => ({
    addTaggedNote: vi.fn(),
    addSlotNote: vi.fn(),
    openNote: vi.fn(),
    openNotesFiltered: vi.fn(),
    toggleNotesPanel: vi.fn(),
  });

  it("shows a character's tagged notes with the page's note actions, and the empty hint for another", async () => {
    const notes = noteActions();
    const withNotes = { ...active, stickyNotes: [note("n1", ["Ann"], 1), note("n2", ["Bo"], 2), note("n3", ["Ann", "Bo"], 3)] };
    await openProject({}, notes, withNotes);
    open("Ann");
    const strip = document.querySelector("[data-character-detail] [data-tagged-notes]") as HTMLElement;
    expect(within(strip).getByText("Tagged Notes · 2")).toBeTruthy();
    expect([...strip.querySelectorAll("[data-sticky-note]")].map((tile) => tile.getAttribute("data-sticky-note"))).toEqual(["n3", "n1"]);
    fireEvent.click(strip.querySelector('[data-sticky-note="n1"]') as HTMLElement);
    expect(notes.openNote).toHaveBeenCalledWith("n1");
    fireEvent.click(within(strip).getByText("+ Add new note"));
    expect(notes.addTaggedNote).toHaveBeenCalledWith(["Ann"], []);
    fireEvent.click(within(strip).getByText("View all →"));
    expect(notes.openNotesFiltered).toHaveBeenCalledWith(["Ann"], []);
    fireEvent.click(screen.getByText("All characters"));
    open("constructor");
    expect(screen.getByText("No notes tagged to this character yet.")).toBeTruthy();
  });

  it("selects a requested character in full, and opens the expanded view with its notes on each request", async () => {
    const withNotes = { ...active, stickyNotes: [note("n1", ["Bo"], 1)] };
    const { panels } = await openProject({}, noteActions(), withNotes);
    act(() => panels.openSidePanel("char", "partial"));
    act(() => panels.focusCharacter("Bo"));
    expect(document.querySelector("[data-character-engine]")?.getAttribute("data-character-engine")).toBe("full");
    expect(document.querySelector("[data-character-detail]")?.getAttribute("data-character-detail")).toBe("Bo");
    expect(panels.characterRequest().focusChar).toBeNull();
    act(() => panels.openCharacterCanvas());
    const expanded = document.querySelector("[data-expanded-character-view]") as HTMLElement;
    expect(within(expanded).getByText("Tagged Notes · 1")).toBeTruthy();
    fireEvent.click(within(expanded).getByLabelText("Close expanded view"));
    act(() => panels.openCharacterCanvas());
    expect(document.querySelector("[data-expanded-character-view]")).not.toBeNull();
  });
});
