// @vitest-environment node
import { runBoardEdit, undoableEdit } from "./boardOperations";
import { after, slotIds, stackIds, stateOf } from "./testing/boardFixture";
import { blankSceneCard } from "./slotOperations";
import type { Board } from "../records/boardRecord";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { undo, undoDepth } from "../store/undo";
import { chapterItems } from "./chapterItems";
import { readChapterDragEntry } from "../chapters/chapterDragData";
import {
  addEmptyChapter,
  chapterDrop,
  dropRefused,
  makeOwnChapter,
  moveToNextZone,
  setChapterTagKeepingZones,
  zonesOf,
  type ChapterDragged,
  type ChapterDropTarget,
} from "./chapterDrops";

// Zones by the boundaries [2, 3]: A and B in Act 1, C in Act 2, D in Act 3.
// Slot 3 (C) stacks one untagged card; slots 5-7 are the pool: 5 plain,
// 6 with a stack, 7 the first slot of "Track 2"; slot 8 is empty.
const board: Partial<Board> = {
  slotIds: [1, 2, 3, 4, 5, 6, 7, 8, -1],
  chapterTitles: ["Track 1", null, null, null, null, null, null, "Track 2", null],
  titles: [null, null, null, null, null, null, null, "Pool scene", null],
  slotChapterTags: ["A", "A", "B", "C", "D", null, null, null, null],
  slotStacks: [null, null, null, [40], null, null, [60], null, null],
  chapterOrder: ["A", "B", "C", "D"],
  actZoneBoundaries: [2, 3],
};
const initial = stateOf({ ...board, slotIds: [1, 2, 3, 4, 5, 6, 7, 8, 0].map((id) => id || null) as Board["slotIds"] });
const card = { kind: "card", card: { ...blankSceneCard(), id: 77 } } as const;
const order = (state: PlannerState) => chapterItems(state.board, { expandedChapters: new Set(), filterActive: false }).map((i) => i.name);
const zones = (state: PlannerState) => Object.fromEntries(zonesOf(state));
const indicesOf = (state: PlannerState, name: string) =>
  chapterItems(state.board, { expandedChapters: new Set(), filterActive: false }).find((i) => i.name === name)?.indices;
const before = zones(initial);

interface Row {
  name: string;
  dragged: ChapterDragged;
  target: ChapterDropTarget;
  check: (state: PlannerState) => void;
  /** Chapters the drop puts into a zone; every other chapter keeps its zone. */
  placed?: Record<string, string>;
}

const rows: Row[] = [
  {
    name: "a scene of the same chapter moves in the chapter's order",
    dragged: { kind: "chapterScene", slot: 1 },
    target: { kind: "scene", chapter: "A", slot: 0, after: false },
    check: (s) => expect(indicesOf(s, "A")).toEqual([1, 0]),
  },
  {
    name: "a scene of another chapter is tagged and appended",
    dragged: { kind: "chapterScene", slot: 2 },
    target: { kind: "scene", chapter: "A", slot: 0, after: false },
    check: (s) => {
      expect(indicesOf(s, "A")).toEqual([0, 1, 2]);
      expect(order(s)).toEqual(["A", "B", "C", "D"]);
    },
  },
  {
    name: "a stacked card of another chapter is tagged and ends this chapter's beat order",
    dragged: { kind: "chapterBeat", slot: 3, stack: 0 },
    target: { kind: "scene", chapter: "A", slot: 0, after: true },
    check: (s) => {
      expect(s.board.stackChapterTags[3]).toEqual(["A"]);
      expect(s.board.chapterBeatOrder.A).toEqual([{ slotIdx: 3, stackIdx: 0 }]);
    },
  },
  {
    name: "a pool scene joins the chapter after its last scene",
    dragged: { kind: "poolScene", slot: 5 },
    target: { kind: "scene", chapter: "A", slot: 0, after: false },
    check: (s) => {
      expect(slotIds(s).slice(0, 4)).toEqual([1, 2, 6, 3]);
      expect(s.board.slotChapterTags.slice(0, 3)).toEqual(["A", "A", "A"]);
      expect(s.board.slotActTags[2]).toBe("Act 1");
    },
  },
  {
    name: "a pool scene that starts a track joins a chapter and the track keeps its title",
    dragged: { kind: "poolScene", slot: 7 },
    target: { kind: "column", chapter: "D", after: true },
    check: (s) => {
      expect(slotIds(s).slice(4, 9)).toEqual([5, 8, 6, 7, null]);
      expect(s.board.slotTitles[5]).toBe("Pool scene");
      expect(s.board.chapterTitles.slice(0, 9)).toEqual(["Track 1", null, null, null, null, null, null, null, "Track 2"]);
    },
  },
  {
    name: "a stacked card from a stack on the board joins the scene's stack without its tag",
    dragged: { kind: "stackedCard", slot: 3, stack: 0 },
    target: { kind: "scene", chapter: "A", slot: 0, after: false },
    check: (s) => {
      expect(stackIds(s, 0)).toEqual([40]);
      expect(s.board.stackChapterTags[0]).toEqual([null]);
      expect(stackIds(s, 3)).toBeNull();
    },
  },
  {
    name: "a library card becomes a new scene of the chapter at the scene's side",
    dragged: card,
    target: { kind: "scene", chapter: "A", slot: 0, after: true },
    check: (s) => {
      const k = s.board.slots.findIndex((placed) => placed?.id === 77);
      expect(indicesOf(s, "A")).toEqual([0, k, 1]);
    },
  },
  {
    name: "a library card on a stacked card goes into that stack beside it with the chapter's tag",
    dragged: card,
    target: { kind: "beat", chapter: "C", slot: 3, stack: 0, after: false },
    check: (s) => {
      expect(stackIds(s, 3)).toEqual([77, 40]);
      expect(s.board.stackChapterTags[3]).toEqual(["C", null]);
    },
  },
  {
    name: "a chapter dropped on another's left part stands before it, in its zone",
    dragged: { kind: "chapter", name: "D" },
    target: { kind: "column", chapter: "A", after: false },
    check: (s) => expect(order(s)).toEqual(["D", "A", "B", "C"]),
    placed: { D: "Act 1" },
  },
  {
    name: "a stacked card from a stack on the board dropped on a column is tagged",
    dragged: { kind: "stackedCard", slot: 3, stack: 0 },
    target: { kind: "column", chapter: "A", after: true },
    check: (s) => expect(s.board.stackChapterTags[3]).toEqual(["A"]),
  },
  {
    name: "any other card stacks onto the chapter's first scene",
    dragged: card,
    target: { kind: "column", chapter: "B", after: true },
    check: (s) => expect(stackIds(s, 2)).toEqual([77]),
  },
  {
    name: "a chapter dropped in a gap of another zone moves there",
    dragged: { kind: "chapter", name: "A" },
    target: { kind: "gap", zone: "Act 2", position: 2 },
    check: (s) => expect(order(s)).toEqual(["B", "A", "C", "D"]),
    placed: { A: "Act 2" },
  },
  {
    name: "a library card in a gap makes a new chapter there",
    dragged: card,
    target: { kind: "gap", zone: "Act 2", position: 2 },
    check: (s) => {
      expect(order(s)).toEqual(["A", "B", "Chapter 5", "C", "D"]);
      expect(s.board.actZoneBoundaries).toEqual([3, 4]);
    },
    placed: { "Chapter 5": "Act 2" },
  },
  {
    name: "a chapter dropped at a zone's end moves to that end",
    dragged: { kind: "chapter", name: "D" },
    target: { kind: "zoneEnd", zone: "Act 1" },
    check: (s) => expect(order(s)).toEqual(["A", "B", "D", "C"]),
    placed: { D: "Act 1" },
  },
  {
    name: "a pool scene dropped at a zone's end becomes a new chapter there",
    dragged: { kind: "poolScene", slot: 6 },
    target: { kind: "zoneEnd", zone: "Act 2" },
    check: (s) => {
      expect(order(s)).toEqual(["A", "B", "C", "Chapter 5", "D"]);
      expect(s.board.slotActTags.filter((tag) => tag === "Act 2")).toHaveLength(1);
    },
    placed: { "Chapter 5": "Act 2" },
  },
  {
    name: "a library card at the end of zone 1 of 3 makes a new chapter and moves the later boundaries on",
    dragged: card,
    target: { kind: "zoneEnd", zone: "Act 1" },
    check: (s) => {
      expect(order(s)).toEqual(["A", "B", "Chapter 5", "C", "D"]);
      expect(s.board.actZoneBoundaries).toEqual([3, 4]);
    },
    placed: { "Chapter 5": "Act 1" },
  },
];

describe("drops in the Chapters view", () => {
  it.each(rows)("$name", ({ dragged, target, check, placed = {} }) => {
    const store = createPlannerStore(initial);
    expect(runBoardEdit(store, undoableEdit((s) => chapterDrop(s, dragged, target)))).toBe(true);
    const next = store.get();
    check(next);
    expect(zones(next)).toEqual({ ...before, ...placed });
    expect(undoDepth(store)).toBe(1);
    undo(store);
    expect(store.get().board).toEqual(initial.board);
    expect(store.get().records.chapterActMap).toEqual(initial.records.chapterActMap);
  });

  it("refuses a pool scene with a stack on a chapter, with nothing changed", () => {
    const dragged = { kind: "poolScene", slot: 6 } as const;
    for (const target of [
      { kind: "column", chapter: "A", after: true },
      { kind: "scene", chapter: "A", slot: 0, after: false },
    ] as const) {
      expect(dropRefused(initial, dragged, target)).toBe(true);
      expect(chapterDrop(initial, dragged, target)).toBeNull();
    }
  });

  it.each([
    ["a scene index past the board", readChapterDragEntry("intra-chapter-card", "99999")],
    ["a pool index past the board", readChapterDragEntry("orphan-slot", "99999")],
    ["a stacked card named x-y", readChapterDragEntry("intra-chapter-beat", "x-y")],
    ["a stacked card that is not there", readChapterDragEntry("intra-chapter-beat", "0-4")],
    ["an unknown chapter", readChapterDragEntry("chapter-reorder", "Nope")],
    ["a pool scene that is in a chapter now", readChapterDragEntry("orphan-slot", "2")],
    ["another program's type", readChapterDragEntry("text/plain", "3")],
  ])("changes nothing for %s", (_, dragged) => {
    const target = { kind: "column", chapter: "A", after: true } as const;
    expect(dragged === null || chapterDrop(initial, dragged, target) === null).toBe(true);
  });

  it("keeps a chapter named constructor an ordinary chapter", () => {
    const state = stateOf({ slotIds: [1, 2], slotChapterTags: ["constructor", null], chapterOrder: ["constructor"] });
    const next = after(state, chapterDrop(state, card, { kind: "scene", chapter: "constructor", slot: 0, after: false }));
    expect(indicesOf(next, "constructor")).toEqual([next.board.slots.findIndex((p) => p?.id === 77), 0]);
    const joined = after(state, chapterDrop(state, { kind: "poolScene", slot: 1 }, { kind: "column", chapter: "constructor", after: true }));
    expect(indicesOf(joined, "constructor")).toEqual([0, 1]);
  });

  it("moves scenes and stacked cards into a chapter named __proto__ as into any other", () => {
    const state = stateOf({
      slotIds: [1, 2],
      slotChapterTags: ["__proto__", "A"],
      slotStacks: [null, [5]],
      chapterOrder: ["__proto__", "A"],
    });
    const scene = after(state, chapterDrop(state, { kind: "chapterScene", slot: 1 }, { kind: "column", chapter: "__proto__", after: true }));
    expect(Object.hasOwn(scene.board.chapterSlotOrder, "__proto__")).toBe(true);
    expect(indicesOf(scene, "__proto__")).toEqual([0, 1]);
    const beat = after(state, chapterDrop(state, { kind: "chapterBeat", slot: 1, stack: 0 }, { kind: "column", chapter: "__proto__", after: true }));
    expect(beat.board.chapterBeatOrder["__proto__"]).toEqual([{ slotIdx: 1, stackIdx: 0 }]);
    expect(Object.getPrototypeOf(beat.board.chapterBeatOrder)).toBe(Object.prototype);
  });
});

describe("chapter edits", () => {
  it.each([
    ["Click to change act moves a chapter of the last zone to the first", (s: PlannerState) => moveToNextZone(s, "D"), { D: "Act 1" }],
    ["Add Empty Cell adds a chapter name at the end of the zone", (s: PlannerState) => addEmptyChapter(s, "Act 2"), { "Chapter 5": "Act 2" }],
    ["Make its own chapter tags a pool stack with a new name", (s: PlannerState) => makeOwnChapter(s, 6), { "Chapter 5": "Act 3" }],
  ])("%s; the other chapters keep their zones", (_, edit, placed) => {
    const next = after(initial, edit(initial));
    expect(zones(next)).toEqual({ ...before, ...placed });
  });
});

describe("a chapter tag set from a card on the board", () => {
  it("untagging a chapter's last scene takes no later chapter out of its zone", () => {
    const next = after(initial, setChapterTagKeepingZones(initial, 2, null));
    expect(order(next)).toEqual(["A", "C", "D"]);
    const { B: _gone, ...rest } = before;
    expect(zones(next)).toEqual(rest);
  });

  it("tagging a pool scene with a new chapter adds it after the others, which keep their zones", () => {
    const next = after(initial, setChapterTagKeepingZones(initial, 5, "E"));
    expect(order(next)).toEqual(["A", "B", "C", "D", "E"]);
    expect(zones(next)).toEqual({ ...before, E: "Act 3" });
  });

  it("a second chapter tagged on a board whose later zone starts after the first goes into that zone", () => {
    const fresh = stateOf({ slotIds: [1, 2], actZoneBoundaries: [1] });
    const first = after(fresh, setChapterTagKeepingZones(fresh, 0, "Arrival"));
    const second = after(first, setChapterTagKeepingZones(first, 1, "Storm"));
    expect(zones(second)).toEqual({ Arrival: "Act 1", Storm: "Act 2" });
  });
});
