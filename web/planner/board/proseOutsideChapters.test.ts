import type { Board } from "../records/boardRecord";
import { boardState } from "./testing/testBoards";
import { proseOutsideChapters } from "./proseOutsideChapters";
import { leftOutNotice } from "../writing/document/leftOutNotice";
import { collectBeats, compiledChapters } from "../export/compileBeats";
import { manuscriptBeats } from "../writing/document/manuscriptBeats";

// A starter board: one card given a chapter and no prose yet, prose written in two other cards.
const starter = boardState({
  slotIds: [-1, -1, -1, -1],
  chapterTitles: ["Act", null, null, null],
  notes: ["", "<p>She opened the door.</p>", "He ran.", ""],
  slotChapterTags: ["Opening", null, null, null],
});

describe("prose in no chapter", () => {
  it("is what neither the manuscript nor a compile by chapters holds, and board order compiles it", () => {
    expect(manuscriptBeats(starter).map((beat) => beat.slotIdx)).toEqual([0]);
    expect(compiledChapters(collectBeats(starter, "chapters"), new Set())).toEqual([]);
    expect(proseOutsideChapters(starter)).toBe(2);
    expect(compiledChapters(collectBeats(starter, "board"), new Set())[0].beats.map((beat) => beat.slotIdx)).toEqual([1, 2]);
  });

  it.each<[string, Partial<Board>, number]>([
    ["a scene with prose and no chapter", { notes: ["Some words"] }, 1],
    ["an empty scene", { notes: ["<p><br></p>"] }, 0],
    ["a research scene", { notes: ["Some words"], slotModes: ["research"] }, 0],
    ["a chapter header card", { slotIds: [-2], notes: ["Some words"] }, 0],
    ["a scene in a chapter", { notes: ["Some words"], slotChapterTags: ["One"] }, 0],
    ["a stacked card in its scene's chapter", { slotChapterTags: ["One"], slotStacks: [[-1]], stackNotes: [["Words"]] }, 0],
    ["a stacked card under a scene without one", { slotStacks: [[-1]], stackNotes: [["Words"]] }, 1],
    ["a stacked card tagged with another chapter", { slotChapterTags: ["One"], slotStacks: [[-1]], stackNotes: [["Words"]], stackChapterTags: [["Two"]] }, 1],
    ["a stacked card the writer excluded", { slotStacks: [[-1]], stackNotes: [["Words"]], stackChapterExclude: [[true]] }, 0],
    ["a research stacked card", { slotStacks: [[-1]], stackNotes: [["Words"]], stackModes: [["research"]] }, 0],
  ] satisfies [string, Partial<Board>, number][])("counts %s", (_case, fields, expected) => {
    expect(proseOutsideChapters(boardState({ slotIds: [-1], chapterTitles: ["Act"], ...fields }))).toBe(expected);
  });

  it.each([
    [0, "manuscript", null],
    [1, "manuscript", "1 scene with prose is in no chapter, so it is not in the manuscript. Give it a chapter, or choose “Board order” in Compile."],
    [2, "compile", "2 scenes with prose are in no chapter, so they are not compiled. Give them a chapter, or choose “Board order” above."],
  ] as const)("tells the writer of %i in the %s", (count, where, text) => {
    expect(leftOutNotice(count, where)).toBe(text);
  });
});
