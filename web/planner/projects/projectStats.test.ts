// @vitest-environment jsdom
import { writtenWords } from "../board/writtenWords";
import type { Board } from "../records/boardRecord";
import { boardStateFromRecord } from "../records/boardSchema";
import { computeProjectStats } from "./projectStats";

// A recent-files tile and the board must show the same word total for a
// project: the tile reads the file, the board the loaded state.

const board = (notes: (string | null)[], stackNotes: ((string | null)[] | null)[] = []) =>
  ({
    id: "b1",
    name: "Track 1",
    slotIds: notes.map((_, i) => 100 + i),
    slotStacks: stackNotes.map((cell) => (cell ? cell.map((_, j) => 200 + j) : null)),
    notes,
    stackNotes,
  }) as unknown as Board;

function boardTotal(record: Board): number {
  const state = boardStateFromRecord(record);
  return writtenWords(state, state.slots.length).totalActualWords;
}

describe("project statistics count words as the board does", () => {
  it.each([
    ["a dash between words, in HTML", "<p>Hello — world</p>", 2],
    ["a dash between words, plain", "Hello — world", 2],
    ["markup inside a word", "<p>un<b>break</b>able</p>", 1],
    ["an entity inside a word", "<p>rock&amp;roll</p>", 1],
    ["an entity between words", "<p>One&nbsp;two</p>", 2],
    ["paragraphs and line breaks", "<p>one</p><p>two<br>three</p>", 3],
    ["a paragraph of white space", "<p>&nbsp;</p>", 0],
    ["a story tag around a word", '<p>the <span class="beat-marker bm-sq" data-bm-id="q">key</span> turned</p>', 3],
  ])("%s", (_case, note, words) => {
    const record = board([note]);
    expect(computeProjectStats({ planners: [record] })?.words).toBe(words);
    expect(boardTotal(record)).toBe(words);
  });

  it("sums slot and stacked-card notes of every board to the boards' own totals", () => {
    const first = board(["<p>Hello — world</p>", null, "plain words here"], [null, ["<p>stacked <i>note</i></p>", null], null]);
    const second = board(["<h1>Chapter</h1><p>It began.</p>"]);
    expect(computeProjectStats({ planners: [first, second] })?.words).toBe(boardTotal(first) + boardTotal(second));
    expect(boardTotal(first) + boardTotal(second)).toBe(10);
  });
});

describe("project statistics count scenes as the board shows them", () => {
  it("counts only the ids that name a card, in slots and in stacks", () => {
    const record = { id: "b1", name: "Board", slotIds: [1, -1, 0, -11, "7", -2, null], slotStacks: [[-1, -5000, 2], null, null, null, null, null, null] } as unknown as Board;
    const state = boardStateFromRecord(record);
    const shown = state.slots.filter(Boolean).length + state.stackSlots.flatMap((cell) => cell ?? []).filter(Boolean).length;
    expect(computeProjectStats({ planners: [record] })).toMatchObject({ chapters: 1, scenes: shown });
    expect(shown).toBe(4);
  });
});
