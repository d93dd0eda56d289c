// @vitest-environment node
import { after, stateOf } from "./testing/boardFixture";
import { zonesOf } from "./chapterDrops";
import {
  addActZone,
  boundariesAtWaveColumn,
  chapterZone,
  followBoundaries,
  removeLastActZone,
  renameActZone,
  zoneContext,
  zoneOrder,
} from "./chapterZones";

const zones = ["Act 1", "Act 2", "Act 3"];

describe("the zone of a chapter", () => {
  const context = (chapterActMap: Record<string, string>, slotActTags: (string | null)[], boundaries: number[]) => ({
    zones,
    boundaries,
    chapterActMap,
    slotActTags,
  });
  it.each([
    ["its act-map entry", { C: "Act 3" }, ["Act 2"], [1, 2], "Act 3"],
    ["its first scene's act tag when the entry is no zone", { C: "Act 9" }, ["Act 2"], [5, 6], "Act 2"],
    ["the boundaries when the tag is no zone either", {}, ["Act 9"], [1, 2], "Act 2"],
    ["the first zone before every boundary", {}, [null], [3, 4], "Act 1"],
    ["the first zone past the last zone", {}, [null], [0, 0, 0], "Act 1"],
  ])("is %s", (_, map, tags, boundaries, zone) => {
    expect(chapterZone(context(map, tags, boundaries), "C", 1, 0)).toBe(zone);
  });

  it("reads an act-map entry under the chapter's own name only", () => {
    expect(chapterZone(context({}, [null], []), "constructor", 0, undefined)).toBe("Act 1");
  });
});

describe("zone order", () => {
  it.each([
    [["Act 10", "Act 2", "Act 1"], ["Act 1", "Act 2", "Act 10"]],
    [["Act 10", "Prologue", "Act 2"], ["Act 2", "Prologue", "Act 10"]],
    [["Part 2", "Act 2", "Act 1"], ["Act 1", "Part 2", "Act 2"]],
  ])("%j is shown as %j", (stored, shown) => {
    expect(zoneOrder(stored)).toEqual(shown);
  });
});

// Four chapters on slots 0-3, no act tags or map entries: zones come from the boundaries alone.
const fourChapters = (board: object = {}) =>
  stateOf({
    slotIds: [1, 2, 3, 4],
    slotChapterTags: ["A", "B", "C", "D"],
    chapterOrder: ["A", "B", "C", "D"],
    ...board,
  });
const zoneList = (state: ReturnType<typeof fourChapters>) => [...zonesOf(state).values()];

describe("zone edits", () => {
  // Without stored boundaries every chapter is in the first zone, and stays there.
  it.each([
    ["a default board", {}, ["Act 1", "Act 2", "Act 3", "Act 4"], [4, 4, 5], ["Act 1", "Act 1", "Act 1", "Act 1"]],
    [
      "a board with boundaries, whose last zone it splits",
      { actZoneBoundaries: [1, 2] }, ["Act 1", "Act 2", "Act 3", "Act 4"], [1, 2, 3], ["Act 1", "Act 2", "Act 3", "Act 4"],
    ],
    [
      "a board whose zone 4 is taken",
      { actZones: ["Act 1", "Act 2", "Act 4"], actZoneBoundaries: [2, 4] }, ["Act 1", "Act 2", "Act 4", "Act 5"], [2, 4, 5],
      ["Act 1", "Act 1", "Act 2", "Act 2"],
    ],
  ])("+ Act on %s", (_, board, actZones, boundaries, chapterZones) => {
    const state = fourChapters(board);
    const next = after(state, addActZone(state, 4));
    expect(next.board.actZones).toEqual(actZones);
    expect(next.board.actZoneBoundaries).toEqual(boundaries);
    expect(zoneList(next)).toEqual(chapterZones);
  });

  it("offers no + Act with six zones and no ✕ with two", () => {
    expect(addActZone(fourChapters({ actZones: ["1", "2", "3", "4", "5", "6"] }), 4)).toBeNull();
    expect(removeLastActZone(fourChapters({ actZones: ["Act 1", "Act 2"] }), 4)).toBeNull();
  });

  it("✕ with three zones removes the last zone in zone order and the last boundary", () => {
    const state = fourChapters({ actZones: ["Act 3", "Act 1", "Act 2"], actZoneBoundaries: [1, 3] });
    const next = after(state, removeLastActZone(state, 4));
    expect(next.board.actZones).toEqual(["Act 1", "Act 2"]);
    expect(next.board.actZoneBoundaries).toEqual([1]);
    expect(zoneList(next)).toEqual(["Act 1", "Act 2", "Act 2", "Act 2"]);
  });

  it("renames the zone that was edited, with the act map and every act tag naming it", () => {
    const state = stateOf(
      { slotIds: [1, 2], actZones: ["Act 2", "Act 1"], slotActTags: ["Act 1", "Act 2"], slotStacks: [[5], null], stackActTags: [["Act 1"], null] },
      { chapterActMap: { A: "Act 1", B: "Act 2" } },
    );
    expect(zoneContext(state).zones).toEqual(["Act 1", "Act 2"]);
    const next = after(state, renameActZone(state, "Act 1", "Opening"));
    expect(next.board.actZones).toEqual(["Act 2", "Opening"]);
    expect(next.board.slotActTags.slice(0, 2)).toEqual(["Opening", "Act 2"]);
    expect(next.board.stackActTags[0]).toEqual(["Opening"]);
    expect(next.records.chapterActMap).toEqual({ A: "Opening", B: "Act 2" });
  });

  it.each(["", "   ", "Act 2", "Act 1"])("refuses the rename to %j", (name) => {
    const state = stateOf({ slotIds: [1], actZones: ["Act 1", "Act 2"] });
    expect(renameActZone(state, "Act 1", name)).toBeNull();
  });
});

describe("boundaries follow their chapters", () => {
  it.each([
    ["an insertion before the boundary", [2], ["A", "B", "C"], ["A", "N", "B", "C"], [3]],
    ["a removal before it", [2], ["A", "B", "C"], ["B", "C"], [1]],
    ["the removal of the chapter it stood before", [1], ["A", "B", "C"], ["A", "C"], [1]],
    ["a padded boundary at the end", [3, 3], ["A", "B", "C"], ["A", "B", "C", "D"], [4, 4]],
  ])("through %s", (_, boundaries, before, afterList, expected) => {
    expect(followBoundaries(boundaries, before, afterList)).toEqual(expected);
  });
});

describe("a zone start dragged on the wave", () => {
  // Chapters A-E; A and B (B expanded over two scenes) in Act 1, C in Act 2, D and E in Act 3.
  const names = ["A", "B", "C", "D", "E"];
  const columns = ["A", "B", "B", null, null, "C", null, null, "D", "E", null, null];
  it.each([
    ["onto a chapter's column: before that chapter", 1, 9, [2, 3], [2, 4]],
    ["onto the second column of an expanded chapter: before that chapter", 0, 2, [2, 4], [1, 4]],
    ["onto a zone end's column: before the next chapter", 0, 3, [1, 4], [2, 4]],
    ["past its next neighbour: held before it", 0, 9, [1, 3], [2, 3]],
    ["the last one past every chapter: held at the last chapter", 1, 11, [2, 3], [2, 4]],
    ["onto its own place: nothing moves", 1, 8, [2, 3], null],
  ])("%s", (_, zone, position, boundaries, expected) => {
    expect(boundariesAtWaveColumn(columns, position, names, zone, boundaries)).toEqual(expected);
  });
});
