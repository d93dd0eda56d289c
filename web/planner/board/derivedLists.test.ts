// @vitest-environment node
import type { Board } from "../records/boardRecord";
import { psychCardBoardId } from "../records/cardIdentity";
import {
  actOptions,
  allChapterNames,
  allChars,
  allLocationNames,
  orderedChars,
  sceneCharsWithStacks,
  sceneLocationsAt,
  usedChapterTagNames,
  placedLibraryCards,
} from "./derivedLists";
import { boardState } from "./testing/testBoards";

const board = boardState({
  slotIds: [5, -1, psychCardBoardId(3), null],
  chapterTitles: ["T", null, null, null],
  titles: ["Opening", "Middle", "Turn", null],
  sceneChars: [["Ann"], ["Ben", "Ann"], null, null],
  slotStacks: [[-1, 5], null, [6], null],
  stackChars: [[["Cy"], ["Ann"]], null, [null], null],
  slotLocations: ["Harbour", null, null, null],
  stackLocations: [["Harbour", "Mill"], null, [null], null],
  slotChapterTags: ["One", null, "Two", "One"],
  stackChapterTags: [["Three", null], null, [null], null],
  chapterOrder: ["Two"],
  actLabels: ["Setup", "End"],
  slotActTags: [null, "End", "Coda", null],
});

describe("derived lists", () => {
  it("joins the characters and locations of a slot with those of its stacked cards", () => {
    expect(sceneCharsWithStacks(board, 4)).toEqual([["Ann", "Cy"], ["Ben", "Ann"], null, null]);
    expect([0, 1, 2, 3].map((i) => sceneLocationsAt(board, i))).toEqual([["Harbour", "Mill"], null, null, null]);
  });

  it("collects characters and locations across the project, distinct and sorted", () => {
    const other: Board = { id: "board-b", name: "B", slotIds: [1], sceneChars: [["Zoe"]], stackChars: [[["Ben"]]], slotLocations: ["Abbey"] };
    const active: Board = { id: "board-a", name: "A", slotIds: [], sceneChars: [["Stale"]] };
    const damaged = { id: "board-c", name: "C", slotIds: [], sceneChars: "Ann", stackChars: [["Eve"], 3] } as unknown as Board;
    expect(allChars(board, ["Dee"], [active, other, damaged], "board-a")).toEqual(["Ann", "Ben", "Cy", "Dee", "Zoe"]);
    expect(allLocationNames(board, [], [active, other], "board-a")).toEqual(["Abbey", "Harbour", "Mill"]);
    expect(orderedChars(["Ann", "Ben", "Cy"], ["Cy", "Gone", "Ann"])).toEqual(["Cy", "Ann", "Ben"]);
  });

  it("orders chapter names by the chapter order, then by the slots", () => {
    expect(allChapterNames(board)).toEqual(["Two", "One"]);
    expect(allChapterNames({ ...board, chapterOrder: [] })).toEqual(["One", "Two"]);
    expect(usedChapterTagNames(board)).toEqual(["One", "Two", "Three"]);
    expect(actOptions(board)).toEqual(["Setup", "End", "Coda"]);
  });

  it("lists each library card once with the slot it first sits in", () => {
    expect(placedLibraryCards(board)).toEqual([
      { id: 5, slot: 0 },
      { id: psychCardBoardId(3), slot: 2 },
      { id: 6, slot: 2 },
    ]);
  });
});
