// @vitest-environment node
import { boardFromLegacySlots, createBoard, paddedSlotCount, upgradeStoredBoard, type Board } from "./boardRecord";
import { boardCardIds, boardRecordFromState, boardSchema, boardStateFromRecord, stackFields, slotFields } from "./boardSchema";
import { cardKind, psychCardBoardId, psychIdFromBoardId } from "./cardIdentity";
import type { TechniqueCard } from "./cardRecord";
import { isUnloadedCard, resolvePlacedCard } from "./placedCards";
import { slimBoard } from "../storage/plannerStorage";

const board = (fields: Partial<Board> & { slotIds: Board["slotIds"] }): Board => ({ id: "b1", name: "Board", ...fields });

describe("card identity", () => {
  it.each([
    [5, "technique"],
    [-1, "blank"],
    [-2, "chapterHeader"],
    [-3, "structural"],
    [-10, "structural"],
    [-11, null],
    [-100000, null],
    [-100001, "psychology"],
    [0, null],
    [1.5, null],
    ["5", null],
  ])("%j is %j", (id, kind) => {
    expect(cardKind(id)).toBe(kind);
  });

  it("stores psychology card 42 as -100042", () => {
    expect(psychCardBoardId(42)).toBe(-100042);
    expect(psychIdFromBoardId(-100042)).toBe(42);
  });
});

describe("createBoard and the stored forms", () => {
  it("makes three slots with markers [1, 2] and the first track by default", () => {
    const b = createBoard();
    expect(b).toMatchObject({ name: "Board", slotIds: [null, null, null], actMarkers: [1, 2], chapterTitles: ["Track 1", null, null] });
    expect(b.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(createBoard().id).not.toBe(b.id);
  });

  it.each([
    ["Thread 1", 12, [4, 8], 12],
    ["Board", 5, [2, 3], 5],
    ["Board", 0, [0, 0], 0],
  ])("createBoard(%j, %i) has markers %j", (name, slots, markers, titles) => {
    const b = createBoard(name, slots);
    expect(b.actMarkers).toEqual(markers);
    expect(b.chapterTitles).toHaveLength(titles);
  });

  it("pads a board without tracks to 12 slots, a board with one to its own length", () => {
    expect(paddedSlotCount(board({ slotIds: [1, 2, 3, 4, 5] }))).toBe(12);
    expect(paddedSlotCount(board({ slotIds: [1, 2, 3, 4, 5], chapterTitles: ["A", null] }))).toBe(5);
    expect(paddedSlotCount(board({ slotIds: [] , chapterTitles: [] }))).toBe(12);
    expect(paddedSlotCount(board({ slotIds: Array(20).fill(null) }))).toBe(20);
    expect(boardStateFromRecord(board({ slotIds: [1, 2, 3, 4, 5] })).slots).toHaveLength(12);
    expect(boardStateFromRecord(board({ slotIds: [1, 2, 3, 4, 5], chapterTitles: ["A"] })).slots).toHaveLength(5);
  });

  it("upgrades an old board: renames My Story and fills the missing arrays", () => {
    const upgraded = upgradeStoredBoard({ id: "x", name: "My Story", slotIds: [1, null, 3, null, 5], sceneColors: ["fill:#000000"] });
    expect(upgraded).toMatchObject({
      name: "Board",
      notes: [null, null, null, null, null],
      slotStacks: [null, null, null, null, null],
      stackStatuses: [null, null, null, null, null],
      actMarkers: [2, 3],
      actLabels: null,
      plannerNotes: null,
      slotPhotos: null,
      sceneColors: ["fill:#000000"],
    });
    expect(upgradeStoredBoard({ id: "x", name: "Plot", slotIds: [], customField: 1 })).toMatchObject({ name: "Plot", customField: 1 });
  });

  it.each([null, "board", [], { name: "no id" }, { id: "" }])("refuses %j as a board", (value) => {
    expect(upgradeStoredBoard(value)).toBeNull();
  });

  it("turns a bare list of slot ids into one board", () => {
    const b = boardFromLegacySlots([3, null, 7]);
    expect(b).toMatchObject({ name: "Board", slotIds: [3, null, 7], titles: [null, null, null], actMarkers: [1, 2], stickyNotes: null });
  });
});

describe("the board state of a stored board", () => {
  it("reads -2 and ids that name no card as empty slots but keeps every other id", () => {
    const state = boardStateFromRecord(board({ slotIds: [-2, 999, -1, -100007, -50, "7" as never], chapterTitles: ["T"] }));
    expect(state.slots.map((c) => c?.id ?? null)).toEqual([null, 999, -1, -100007, null, null]);
    expect(boardCardIds(state)).toEqual([999, -1, -100007]);
  });

  it("reads every slot mode other than research as writing, and pads with writing", () => {
    const state = boardStateFromRecord(board({ slotIds: [1, 2, 3, 4], slotModes: ["research", null, "draft"], chapterTitles: ["T"] }));
    expect(state.slotModes).toEqual(["research", "writing", "writing", "writing"]);
  });

  it("gives every field its default and an array of the padded length", () => {
    const state = boardStateFromRecord(board({ slotIds: [1] }));
    for (const field of [...slotFields, ...stackFields]) expect(state[field]).toHaveLength(12);
    expect(state).toMatchObject({
      actMarkers: [4, 8],
      actLabels: null,
      plannerNotes: "",
      stickyNotes: [],
      chapterSlotOrder: {},
      actZones: ["Act 1", "Act 2", "Act 3"],
      actZoneBoundaries: [],
      writingStyle: null,
    });
  });

  it("replaces invalid stored values by their defaults", () => {
    const state = boardStateFromRecord(
      board({
        slotIds: [1],
        chapterTitles: ["T"],
        actMarkers: "x" as never,
        actZones: [3, "Act A"] as never,
        chapterSlotOrder: { One: [0, -1, "2"] } as never,
        writingStyle: "poetry" as never,
        sceneChars: [["Ann", 5]] as never,
      }),
    );
    expect(state.actMarkers).toEqual([0, 1]);
    expect(state.actZones).toEqual(["Act A"]);
    expect(state.chapterSlotOrder).toEqual({ One: [0] });
    expect(state.writingStyle).toBeNull();
    expect(state.slotChars).toEqual([["Ann"]]);
  });

  it("keeps stacked positions when a stacked id cannot be shown, so the other stack arrays stay on their cards", () => {
    const state = boardStateFromRecord(
      board({
        slotIds: [1, 2],
        chapterTitles: ["T", null],
        slotStacks: [[-2, 10, 11], [-2]],
        stackTitles: [["gone", "ten", "eleven", "extra"], ["alone"]],
        stackNotes: [["n0", "n1"], null],
      }),
    );
    expect(state.stackSlots[0]?.map((c) => c?.id ?? null)).toEqual([null, 10, 11]);
    expect(state.stackTitles[0]).toEqual(["gone", "ten", "eleven"]);
    expect(state.stackNotes[0]).toEqual(["n0", "n1", null]);
    // A stack with no card left is null in every per-stack array.
    expect(state.stackSlots[1]).toBeNull();
    expect(state.stackTitles[1]).toBeNull();
  });

  it("stores back exactly the ids it read, whatever the card cache holds", () => {
    const stored = board({ slotIds: [5, 999, null], chapterTitles: ["T", null, null], slotStacks: [[998, -3], null, null] });
    const back = boardRecordFromState(stored, boardStateFromRecord(stored));
    expect(back.slotIds).toEqual([5, 999, null]);
    expect(back.slotStacks).toEqual([[998, -3], null, null]);
  });

  it("keeps id, name and guide curve on the record and round-trips every field", () => {
    const stored = board({ id: "keep", name: "Plot", slotIds: [1, null], chapterTitles: ["T", null], guideCurve: [0.2, 0.8] });
    const state = boardStateFromRecord(stored);
    expect("guideCurve" in state).toBe(false);
    const back = boardRecordFromState(stored, state);
    expect(back).toMatchObject({ id: "keep", name: "Plot", guideCurve: [0.2, 0.8] });
    expect(boardStateFromRecord(back)).toEqual({ ...state, slots: expect.any(Array), stackSlots: state.stackSlots });
    for (const spec of Object.values(boardSchema)) expect(back).toHaveProperty(spec.stored);
  });
});

describe("resolving placed cards", () => {
  const card = (id: number): TechniqueCard => ({
    id,
    name: `Card ${id}`,
    techniqueNumber: "1",
    categoryName: "",
    lensColor: null,
    pacingDelta: "Static",
    cognitiveLoad: "Low",
    powerSuspense: 2,
    definition: "",
  });
  const cache = new Map([[5, card(5)]]);

  it("applies only the override members that are present", () => {
    const state = boardStateFromRecord(board({ slotIds: [5], chapterTitles: ["T"], slotSwt: [{ t: 5 }] }));
    const shown = resolvePlacedCard(state.slots[0], (id) => cache.get(id), state.slotSwt[0]);
    expect(shown).toMatchObject({ id: 5, powerSuspense: 5, pacingDelta: "Static", cognitiveLoad: "Low", uid: state.slots[0]?.uid });
    const cleared = resolvePlacedCard(state.slots[0], (id) => cache.get(id), { s: null });
    expect(cleared).toMatchObject({ pacingDelta: null, powerSuspense: 2 });
  });

  it("shows a card the service did not return as not loaded, and fills it in once it is cached", () => {
    const state = boardStateFromRecord(board({ slotIds: [6], chapterTitles: ["T"] }));
    const lookup = (id: number) => cache.get(id);
    expect(isUnloadedCard(resolvePlacedCard(state.slots[0], lookup))).toBe(true);
    cache.set(6, card(6));
    expect(resolvePlacedCard(state.slots[0], lookup)).toMatchObject({ name: "Card 6" });
  });
});

describe("the slim copy", () => {
  it("drops notes and photos, and keeps beat descriptions, also of example boards", () => {
    const full = board({ slotIds: [1, 2], notes: ["a", "b"], stackNotes: [["s"], null], slotPhotos: [{ src: "x" }, null], beatDescs: ["d", null], titles: ["t", null] });
    expect(slimBoard(full)).toMatchObject({ notes: [null, null], stackNotes: [null, null], slotPhotos: null, stackPhotos: null, beatDescs: ["d", null], titles: ["t", null] });
    expect(slimBoard({ ...full, id: "demo-1" }).beatDescs).toEqual(["d", null]);
  });
});
