import { describe, expect, it } from "vitest";
import { boardState } from "../board/testing/testBoards";
import type { OpenProse } from "../store/openProse";
import { writtenTotalReader } from "./useSprintTimer";

// Two scenes of 3 and 2 words, a stacked card of 4 under the first, and a research scene of 5.
const board = boardState({
  slotIds: [-1, -1, -1],
  chapterTitles: ["Track", null, null],
  notes: ["<p>one two three</p>", "four five", "<p>a b c d e</p>"],
  slotStacks: [[-1], null, null],
  stackNotes: [["<p>six seven eight nine</p>"], null, null],
  slotModes: ["writing", "writing", "research"],
});

describe("the written-word total while editors are open", () => {
  it.each<[string, OpenProse[], number]>([
    ["no editor open", [], 9],
    ["a scene being typed counts its editor's words, not its card's", [{ slotIdx: 0, stackIdx: -1, words: 12 }], 18],
    ["a stacked card being typed", [{ slotIdx: 0, stackIdx: 0, words: 0 }], 5],
    ["the writer and the split pane together", [{ slotIdx: 0, stackIdx: -1, words: 12 }, { slotIdx: 1, stackIdx: -1, words: 17 }], 33],
    ["a research scene counts nothing", [{ slotIdx: 2, stackIdx: -1, words: 40 }], 9],
    ["an editor on an empty slot past the board", [{ slotIdx: 7, stackIdx: -1, words: 3 }], 12],
  ])("%s", (_case, open, total) => {
    expect(writtenTotalReader(() => board, () => open)()).toBe(total);
  });

  it("reads a new total when an editor reports, and the same one otherwise", () => {
    let open: readonly OpenProse[] = [];
    const read = writtenTotalReader(() => board, () => open);
    expect(read()).toBe(9);
    open = [{ slotIdx: 1, stackIdx: -1, words: 11 }];
    expect(read()).toBe(18);
    expect(read()).toBe(18);
  });
});
