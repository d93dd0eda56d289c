// @vitest-environment node
import type { Board } from "../records/boardRecord";
import { after, slotIds, stateOf } from "./testing/boardFixture";
import { addTrack, clearTrack, removeTrack, reorderTracks, trackIdentity } from "./trackOperations";
import { trackSpans } from "./tracks";

const titlesOf = (board: { chapterTitles: readonly (string | null)[] }) => board.chapterTitles;

describe("addTrack", () => {
  const titledStarts = (titles: readonly (string | null)[]) => titles.flatMap((t, i) => (t === null ? [] : [[i, t]]));
  it.each([
    [
      "Track 1 (slots 0-2) and Orphan Scenes (slot 3): one empty slot titled Track 3",
      { slotIds: [1, 2, 3, 4], chapterTitles: ["Track 1", null, null, "Orphan Scenes"] },
      [[0, "Track 1"], [3, "Orphan Scenes"], [4, "Track 3"]],
      1,
    ],
    [
      "a board without titles (padded to twelve slots): slot 0 becomes Track 1, the new track is as long as the board",
      { slotIds: [1, 2] },
      [[0, "Track 1"], [12, "Track 2"]],
      12,
    ],
    [
      "a name already in use is skipped",
      { slotIds: [1, 2, 3], chapterTitles: ["Track 3", "Track 1", null] },
      [[0, "Track 3"], [1, "Track 1"], [3, "Track 4"]],
      2,
    ],
  ] as const)("%s", (_, board, starts, added) => {
    const state = stateOf(board);
    const next = after(state, addTrack(state));
    expect(titledStarts(next.board.chapterTitles)).toEqual(starts);
    expect(next.board.slots.length - state.board.slots.length).toBe(added);
    expect(next.board.slots.slice(state.board.slots.length).every((card) => card === null)).toBe(true);
    expect(next.activeTrackIdx).toBe(trackSpans(next.board.chapterTitles, next.board.slots.length).length - 1);
  });
});

describe("removeTrack", () => {
  // Track 1: 0-1, Track 2: 2-3, Orphan Scenes: 4-5.
  const board: Partial<Board> = {
    slotIds: [1, 2, 3, 4, 5, 6],
    chapterTitles: ["Track 1", null, "Track 2", null, "Orphan Scenes", null],
    titles: ["a", "b", "c", "d", "e", "f"],
    slotChapterTags: [null, null, "Ch 1", null, null, null],
    slotActTags: [null, null, "Act 2", null, null, null],
    stickyNotes: [
      { id: "n1", text: "on c", slotIndex: 2 },
      { id: "n2", text: "on f", slotIndex: 5 },
    ],
    storyMarkers: [
      { id: "m2", label: "Before c", color: "#6366f1", position: 2 },
      { id: "m4", label: "Before e", color: "#6366f1", position: 4 },
    ],
  };
  const questions = [{ id: "sq-1", text: "", raisedAt: 3, stages: [5], answeredAt: null }];

  it.each([
    ["keepScenes", [1, 2, 5, 6, 3, 4], ["Track 1", null, "Orphan Scenes", null, null, null], [null, null, null, null, null, null], 5, 3],
    ["deleteScenes", [1, 2, 5, 6], ["Track 1", null, "Orphan Scenes", null], [null, null, null, null], null, 3],
  ] as const)("%s: the slots, titles, tags and anchors that follow", (mode, ids, titles, tags, raisedAt, stage) => {
    const state = stateOf(board, { storyQuestions: questions }, { activeTrackIdx: 1 });
    const next = after(state, removeTrack(state, 1, mode));
    expect(slotIds(next)).toEqual(ids);
    expect(titlesOf(next.board)).toEqual(titles);
    expect(next.board.slotChapterTags).toEqual(tags);
    expect(next.board.slotActTags).toEqual(tags);
    expect(next.records.storyQuestions[0]).toMatchObject({ raisedAt, stages: [stage] });
    expect(next.activeTrackIdx).toBeNull();
    const notes = next.board.stickyNotes as unknown as { id: string; slotIndex: number }[];
    if (mode === "deleteScenes") {
      expect(notes.map((n) => [n.id, n.slotIndex])).toEqual([["n2", 3]]);
      // The marker before the removed slot goes with it; the one before "e" moves with "e".
      expect(next.board.storyMarkers.map((m) => [m.id, m.position])).toEqual([["m4", 2]]);
    } else {
      expect(notes.map((n) => [n.id, n.slotIndex])).toEqual([["n1", 4], ["n2", 3]]);
    }
  });

  it("recreates Orphan Scenes at the end of the board when it is the track removed with keepScenes", () => {
    const state = stateOf({ slotIds: [1, 2, 3, 4], chapterTitles: ["Orphan Scenes", null, "Main", null] });
    const next = after(state, removeTrack(state, 0, "keepScenes"));
    expect(slotIds(next)).toEqual([3, 4, 1, 2]);
    expect(titlesOf(next.board)).toEqual(["Main", null, "Orphan Scenes", null]);
  });

  it("makes a new Orphan Scenes track at the end when there is none", () => {
    const state = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["Track 1", "Track 2", null] });
    const next = after(state, removeTrack(state, 0, "keepScenes"));
    expect(slotIds(next)).toEqual([2, 3, 1]);
    expect(titlesOf(next.board)).toEqual(["Track 2", null, "Orphan Scenes"]);
  });

  it.each([
    ["a track index the board does not have", 7, undefined],
    ["a question that showed another first slot", 1, { firstSlot: 0, title: "Track 2" }],
    ["a question that showed another title", 1, { firstSlot: 2, title: "Track 1" }],
  ])("does nothing for %s", (_, index, expected) => {
    const state = stateOf(board);
    expect(removeTrack(state, index, "deleteScenes", expected)).toBeNull();
  });

  it("removes the track the question showed when it is still there", () => {
    const state = stateOf(board);
    const shown = trackIdentity(state, 1)!;
    expect(shown).toEqual({ firstSlot: 2, title: "Track 2" });
    expect(slotIds(after(state, removeTrack(state, 1, "deleteScenes", shown)))).toEqual([1, 2, 5, 6]);
  });
});

describe("clearTrack", () => {
  // Track 1: 0-3, Track 2: 4-7, Track 3: 8-9.
  const board: Partial<Board> = {
    slotIds: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    chapterTitles: ["Track 1", null, null, null, "Track 2", null, null, null, "Track 3", null],
    titles: ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"],
    slotChapterTags: [null, null, null, null, "Gone", "Held", null, null, null, "Kept"],
    slotStacks: [[11], null, null, null, null, null, null, null, null, null],
    stackChapterTags: [["Held"], null, null, null, null, null, null, null, null, null],
    chapterOrder: ["Gone", "Held", "Kept"],
    chapterSlotOrder: { Kept: [9] },
  };

  it("leaves the active track's first slot empty and titled, shifts later slots down by three", () => {
    const state = stateOf(board, { storyQuestions: [{ id: "sq-1", text: "", raisedAt: 4, answeredAt: 9 }] }, { activeTrackIdx: 1 });
    const next = after(state, clearTrack(state));
    expect(slotIds(next)).toEqual([1, 2, 3, 4, null, 9, 10]);
    expect(titlesOf(next.board)).toEqual(["Track 1", null, null, null, "Track 2", "Track 3", null]);
    expect(next.board.slotTitles[4]).toBeNull();
    expect(next.board.slotChapterTags[4]).toBeNull();
    expect(next.board.chapterSlotOrder).toEqual({ Kept: [6] });
    // "Held" is still carried by a stacked card outside the range.
    expect(next.board.chapterOrder).toEqual(["Held", "Kept"]);
    expect(next.records.storyQuestions[0]).toMatchObject({ raisedAt: null, answeredAt: 6 });
  });

  it("removes every slot without an active track", () => {
    const state = stateOf(board);
    const next = after(state, clearTrack(state));
    expect(next.board.slots).toEqual([]);
    expect(next.board.chapterOrder).toEqual([]);
  });
});

describe("reorderTracks", () => {
  const state = stateOf({ slotIds: [1, 2, 3, 4], chapterTitles: ["A", "B", "Orphan Scenes", "C"] }, {}, { trackOrder: ["A", "B", "C"] });
  it.each([
    ["C", "A", ["C", "A", "B"]],
    ["A", "C", ["B", "C", "A"]],
    ["A", "B", ["B", "A", "C"]],
  ])("%s onto %s gives %j", (dragged, target, order) => {
    expect(after(state, reorderTracks(state, dragged, target)).trackOrder).toEqual(order);
  });

  it.each([
    ["A", "A"],
    ["A", "Missing"],
    ["Orphan Scenes", "A"],
  ])("does nothing for %s onto %s", (dragged, target) => {
    expect(reorderTracks(state, dragged, target)).toBeNull();
  });
});
