// @vitest-environment node
import { createPlannerStore } from "../store/plannerStore";
import { undoDepth } from "../store/undo";
import type { TechniqueCard } from "../records/cardRecord";
import { boardOperations } from "./boardOperations";
import {
  addCardToChapter,
  clearSlot,
  deleteSlot,
  duplicateSlot,
  insertBeatAfter,
  insertBeatBefore,
  insertSlot,
  insertSlots,
  setSlotMotivations,
  setSlotNote,
  setSlotTitle,
} from "./slotOperations";
import { after, slotIds, stackIds, stateOf } from "./testing/boardFixture";

const technique = (id: number, extra: Partial<TechniqueCard> = {}): TechniqueCard => ({
  id,
  name: `Card ${id}`,
  techniqueNumber: "1",
  categoryName: "C",
  lensColor: null,
  pacingDelta: null,
  cognitiveLoad: null,
  powerSuspense: null,
  definition: "",
  ...extra,
});

describe("insertSlot", () => {
  it("puts the new slot at the end of the preceding track when inserted at a track's first slot", () => {
    const state = stateOf({ slotIds: [1, 2, 3, 4], chapterTitles: ["Track 1", null, "Track 2", null], titles: ["a", "b", "c", "d"] });
    const next = after(state, insertSlot(state, 2, true));
    expect(slotIds(next)).toEqual([1, 2, -1, 3, 4]);
    expect(next.board.chapterTitles).toEqual(["Track 1", null, null, "Track 2", null]);
    expect(next.board.slotTitles).toEqual(["a", "b", null, "c", "d"]);
    expect(next.board.slotModes[2]).toBe("writing");
  });

  it("moves gap markers at or after the new slot and keeps the rest", () => {
    const markers = [0, 2, 4].map((position) => ({ id: `m${position}`, label: "Day 1", color: "#6366f1", position }));
    const state = stateOf({ slotIds: [1, 2, 3, 4], chapterTitles: ["T", null, null, null], storyMarkers: markers });
    const next = after(state, insertSlot(state, 2));
    expect(next.board.storyMarkers.map((m) => m.position)).toEqual([0, 3, 5]);
  });
});

describe("insertSlots", () => {
  const markers = [0, 2, 4].map((position) => ({ id: `m${position}`, label: "Day 1", color: "#6366f1", position }));
  const board = {
    slotIds: [1, 2, 3, 4],
    chapterTitles: ["Track 1", null, "Track 2", null],
    titles: ["a", "b", "c", "d"],
    notes: ["n1", null, "n3", "n4"],
    storyMarkers: markers,
  };
  // Inserting at several places at once leaves the board as inserting at each, last place first, does.
  it.each([
    ["the end of each track", [2, 4]],
    ["the start, the middle and the end", [0, 2, 4]],
    ["two at one place, given out of order", [4, 1, 1]],
    ["a place past the end", [9]],
  ])("%s", (_, at) => {
    const state = stateOf(board);
    const oneByOne = [...at].sort((x, y) => y - x).reduce((s, k) => after(s, insertSlot(s, k)), state);
    const atOnce = after(state, insertSlots(state, at));
    expect(atOnce.board).toEqual(oneByOne.board);
    expect(atOnce.board.slots).toHaveLength(4 + at.length);
  });

  it("changes nothing for no places", () => {
    expect(insertSlots(stateOf(board), [])).toBeNull();
  });
});

describe("deleteSlot", () => {
  const orphanBoard = { slotIds: [1, null, 2, null], chapterTitles: ["Track 1", "Track 2", "Orphan Scenes", null] };
  it.each([
    ["the only slot of a titled track", { slotIds: [1, null, 2], chapterTitles: ["Track 1", "Track 2", "Track 3"] }, 1, "refuse"],
    ["the only slot of Orphan Scenes", { slotIds: [1, null, null], chapterTitles: ["Track 1", null, "Orphan Scenes"] }, 2, "collapse"],
    ["the one leading slot before Orphan Scenes", { slotIds: [null, 1], chapterTitles: [null, "Orphan Scenes"] }, 0, "refuse"],
    ["a slot of a track that has two", orphanBoard, 3, "delete"],
    ["a slot past the board", orphanBoard, 9, "refuse"],
  ] as const)("%s: %s", (_, board, k, outcome) => {
    const state = stateOf(board);
    const change = deleteSlot(state, k);
    if (outcome === "refuse") expect(change).toBeNull();
    if (outcome === "collapse") {
      expect(change).toEqual({ collapsedTracks: [k] });
    }
    if (outcome === "delete") expect(slotIds(after(state, change))).toHaveLength(board.slotIds.length - 1);
  });

  it("passes the track title to the next slot, with the track's collapsed state", () => {
    const state = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["Track 1", null, null] }, {}, { collapsedTracks: [0] });
    const next = after(state, deleteSlot(state, 0));
    expect(next.board.chapterTitles).toEqual(["Track 1", null]);
    expect(next.collapsedTracks).toEqual([0]);
  });

  it("moves a marker after the slot down, keeps one at it, and clears a question raised there", () => {
    const markers = [3, 5].map((position) => ({ id: `m${position}`, label: "Day", color: "#6366f1", position }));
    const question = { id: "sq-1", text: "Who?", raisedAt: 3, stackIdx: null, cardUid: "u", stages: [1, 3, 4], answeredAt: 5, arcNotes: { "3": { note: "x", color: null }, "4": { note: "y", color: null } } };
    const state = stateOf(
      { slotIds: [1, 2, 3, 4, 5, 6], chapterTitles: ["T", null, null, null, null, null], storyMarkers: markers },
      { storyQuestions: [question] },
    );
    const next = after(state, deleteSlot(state, 3));
    expect(next.board.storyMarkers.map((m) => m.position)).toEqual([3, 4]);
    expect(next.records.storyQuestions[0]).toMatchObject({ raisedAt: null, cardUid: null, stages: [1, 3], answeredAt: 4, arcNotes: { "3": { note: "y" } } });
  });

  it("drops the removed slot from the aligned stacks and uids of middle steps", () => {
    const plant = { id: "pp-1", name: "Gun", plantedAt: 0, appearances: [1, 2], appearanceStacks: [0, null], stageCardUids: ["a", "b"] };
    const state = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["T", null, null] }, { plantPayoffs: [plant] });
    const next = after(state, deleteSlot(state, 1));
    expect(next.records.plantPayoffs[0]).toMatchObject({ appearances: [1], appearanceStacks: [null], stageCardUids: ["b"] });
  });

  it("rewrites only the arc records of the active board", () => {
    const mine = { id: "sq-1", text: "", raisedAt: 2, plannerIds: ["b1"] };
    const other = { id: "sq-2", text: "", raisedAt: 2, plannerIds: ["b2"] };
    const state = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["T", null, null] }, { storyQuestions: [mine, other] });
    const next = after(state, deleteSlot(state, 0));
    expect(next.records.storyQuestions.map((q) => q.raisedAt)).toEqual([1, 2]);
    expect(next.records.storyQuestions[1]).toBe(other);
  });
});

describe("clearSlot", () => {
  it("collapses Orphan Scenes when its only filled slot is cleared, and clears arc anchors at the slot", () => {
    const question = { id: "sq-1", text: "", raisedAt: 3, stages: [3, 2], arcNotes: { "3": { note: "n", color: null } } };
    const state = stateOf(
      { slotIds: [1, null, 2, null], chapterTitles: ["Track 1", null, "Orphan Scenes", null], titles: [null, null, null, "t"] , notes: ["a", null, "b", null] },
      { storyQuestions: [question] },
    );
    const cleared = after(state, clearSlot(state, 2));
    expect(cleared.collapsedTracks).toEqual([2]);
    expect(slotIds(cleared)).toEqual([1, null, null, null]);
    expect(cleared.board.chapterTitles[2]).toBe("Orphan Scenes");
    expect(cleared.board.slotNotes[2]).toBeNull();
    const other = after(state, clearSlot(state, 3));
    expect(other.records.storyQuestions[0]).toEqual({ id: "sq-1", text: "", raisedAt: null, stages: [2] });
    expect(other.board.slotTitles[3]).toBeNull();
  });
});

describe("duplicateSlot", () => {
  const board = {
    slotIds: [1, 2],
    chapterTitles: ["T", null],
    titles: ["Scene", null],
    notes: ["note", null],
    statuses: ["done", null],
    slotPhotos: [{ src: "p" }, null],
    slotChapterTags: ["Ch 1", null],
    slotStacks: [[5, 6], null],
    stackTitles: [["s5", null], null],
    stackStatuses: [["wip", "wip"], null],
  };

  it("inserts a copy after the slot with what a copy carries and new uids", () => {
    const state = stateOf(board);
    const next = after(state, duplicateSlot(state, 0));
    expect(slotIds(next)).toEqual([1, 1, 2]);
    expect(next.board.slots[1]!.uid).not.toBe(next.board.slots[0]!.uid);
    expect(stackIds(next, 1)).toEqual([5, 6]);
    next.board.stackSlots[1]!.forEach((card, j) => expect(card!.uid).not.toBe(next.board.stackSlots[0]![j]!.uid));
    expect(next.board.slotTitles[1]).toBe("Scene (copy)");
    expect(next.board.slotNotes[1]).toBe("note");
    expect([next.board.statuses[1], next.board.slotPhotos[1], next.board.slotChapterTags[1], next.board.chapterTitles[1]]).toEqual([null, null, null, null]);
    expect(next.board.stackTitles[1]).toEqual(["s5", null]);
    expect(next.board.stackStatuses[1]).toEqual([null, null]);
  });

  it("adds the copy as a second appearance of a plant and a stage of a question developed there", () => {
    const plant = { id: "pp-1", name: "Gun", plantedAt: null, appearances: [0], appearanceStacks: [1], stageCardUids: ["u"] };
    const question = { id: "sq-1", text: "", stages: [0] };
    const state = stateOf(board, { plantPayoffs: [plant], storyQuestions: [question] });
    const next = after(state, duplicateSlot(state, 0));
    expect(next.records.plantPayoffs[0]).toMatchObject({ appearances: [0, 1], appearanceStacks: [1, 1], stageCardUids: ["u", null] });
    expect(next.records.storyQuestions[0]).toMatchObject({ stages: [0, 1] });
  });

  it("needs a card", () => {
    expect(duplicateSlot(stateOf({ slotIds: [null, 1], chapterTitles: ["T", null] }), 0)).toBeNull();
  });
});

describe("beats from the menu", () => {
  const state = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["Track 1", null, null] }, {}, { activeTrackIdx: 0 });
  it.each([
    ["before the slot under the pointer", insertBeatBefore, 1, 1],
    ["before, without a pointer: after the active track's first slot", insertBeatBefore, null, 1],
    ["after the slot under the pointer", insertBeatAfter, 1, 2],
    ["after, without a pointer: at the end", insertBeatAfter, null, 3],
  ] as const)("%s", (_, operation, pointer, at) => {
    const ids = slotIds(after(state, operation(state, pointer)));
    expect(ids.indexOf(-1)).toBe(at);
  });

  it("stacks a blank beat under the slot under the pointer, tagged with its track, and expands the stack", () => {
    const store = createPlannerStore(stateOf({ slotIds: [1, 2], chapterTitles: ["Act", null], slotStacks: [null, [7]] }));
    const expandStack = vi.fn();
    let pointer: number | null = null;
    const ops = boardOperations(store, { pointerSlot: () => pointer, expandStack });
    ops.addBeatToStack();
    expect(undoDepth(store)).toBe(0);
    pointer = 1;
    ops.addBeatToStack();
    expect(stackIds(store.get(), 1)).toEqual([7, -1]);
    expect(store.get().board.stackChapterTags[1]).toEqual([null, "Act"]);
    expect(store.get().board.chapterBeatOrder).toEqual({ Act: [{ slotIdx: 1, stackIdx: 1 }] });
    expect(expandStack).toHaveBeenCalledWith(1);
    expect(undoDepth(store)).toBe(1);
  });
});

describe("cards into chapters", () => {
  it("puts two cards added in a row into one Chapter Draft track, in the chapter's slot order", () => {
    let state = stateOf({ slotIds: [1], chapterTitles: ["Track 1"], slotChapterTags: ["Ch"] });
    state = after(state, addCardToChapter(state, technique(8, { pacingDelta: "Static" }), "Ch", 0));
    state = after(state, addCardToChapter(state, technique(9), "New"));
    expect(slotIds(state)).toEqual([1, 8, 9]);
    expect(state.board.chapterTitles).toEqual(["Track 1", "Chapter Draft", null]);
    expect(state.board.chapterSlotOrder).toEqual({ Ch: [1, 0], New: [2] });
    expect(state.board.slotSwt).toEqual([null, { s: "Static", w: null, t: null }, null]);
    expect(state.board.chapterOrder).toEqual(["Ch", "New"]);
  });
});

describe("setters", () => {
  const state = stateOf({
    slotIds: [1],
    chapterTitles: ["T"],
    titles: ["Old"],
    slotStacks: [[2, 3, 4]],
    stackTitles: [["Old", null, "Own"]],
  });

  it("renames stacked cards that had the old title or none", () => {
    expect(after(state, setSlotTitle(state, 0, "New")).board.stackTitles[0]).toEqual(["New", "New", "Own"]);
  });

  it("stores empty text as null", () => {
    expect(after(state, setSlotNote(state, 0, "")).board.slotNotes[0]).toBeNull();
    expect(after(state, setSlotTitle(state, 0, "")).board.slotTitles[0]).toBeNull();
  });

  it("adds motivation entries the character's profile lacks", () => {
    const withProfile = { ...state, records: { ...state.records, charProfiles: { Ann: [{ id: "a", type: "want", text: "x" }] } } };
    const change = setSlotMotivations(withProfile, 0, { Ann: [{ id: "a" }, { id: "b", type: "fear", text: "y" }] });
    expect(after(withProfile, change).records.charProfiles).toEqual({
      Ann: [{ id: "a", type: "want", text: "x" }, { id: "b", type: "fear", text: "y" }],
    });
    expect(setSlotMotivations(withProfile, 0, { Ann: [{ id: "a" }] })!.records).toBeUndefined();
  });
});
