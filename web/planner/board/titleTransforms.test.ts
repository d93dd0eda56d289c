// @vitest-environment node
import { after, stateOf } from "./testing/boardFixture";
import { sentenceCase, stripNumbering, titleCase, transformTitles, upperCase } from "./titleTransforms";

describe("strip numbering", () => {
  it.each([
    ["Chapter 3: The Storm", "The Storm"],
    ["12. Homecoming", "Homecoming"],
    ["12", "12"],
    ["(4) - Night", "Night"],
    ["[2]: Dawn", "Dawn"],
    ["Pt. 2 — Return", "Return"],
    ["sc 5 Alley", "Alley"],
    ["3)Echo", "Echo"],
    ["  7.  ", "7."],
    ["Chase scene", "Chase scene"],
    ["1984 Revisited", "Revisited"],
  ])("%j becomes %j", (title, stripped) => {
    expect(stripNumbering(title)).toBe(stripped);
  });
});

describe("title case", () => {
  it.each([
    ["the lord of the rings", "The Lord of the Rings"],
    ["a game OF  thrones", "A Game of  Thrones"],
    ["what they fought for", "What They Fought For"],
    ["  into the night", "  Into the Night"],
  ])("%j becomes %j", (title, cased) => {
    expect(titleCase(title)).toBe(cased);
  });
});

describe("sentence case", () => {
  it.each([
    ["THE STORM BREAKS. WE RUN!  i hide", "The storm breaks. We run!  I hide"],
    ["  what i saw? nothing", "  What I saw? Nothing"],
    ["it is i, said the king", "It is I, said the king"],
    ["e.g.the end", "E.g.the end"],
  ])("%j becomes %j", (title, cased) => {
    expect(sentenceCase(title)).toBe(cased);
  });
});

describe("transformTitles", () => {
  it("merges chapters that become equal, keeping the first colour and every chapter in its act", () => {
    const state = stateOf(
      {
        slotIds: [1, 2, 3],
        chapterTitles: ["Main", null, null],
        titles: ["opening", null, "close"],
        slotStacks: [[4], null, null],
        stackTitles: [["parry"], null, null],
        slotChapterTags: ["Dawn", "dawn", "Dusk"],
        stackChapterTags: [["dawn"], null, null],
        chapterOrder: ["Dawn", "dawn", "Dusk"],
        chapterColorMap: { Dawn: "#111111", dawn: "#222222" },
        chapterSlotOrder: { Dawn: [0], dawn: [1] },
        chapterBeatOrder: { dawn: [{ slotIdx: 0, stackIdx: 0 }] },
      },
      { chapterActMap: { Dawn: "Act 1", Dusk: "Act 3" } },
    );
    const next = after(state, transformTitles(state, upperCase));
    expect(next.board.slotTitles).toEqual(["OPENING", null, "CLOSE"]);
    expect(next.board.stackTitles[0]).toEqual(["PARRY"]);
    expect(next.board.slotChapterTags).toEqual(["DAWN", "DAWN", "DUSK"]);
    expect(next.board.stackChapterTags[0]).toEqual(["DAWN"]);
    expect(next.board.chapterOrder).toEqual(["DAWN", "DUSK"]);
    expect(next.board.chapterColorMap).toEqual({ DAWN: "#111111" });
    expect(next.board.chapterSlotOrder).toEqual({ DAWN: [0, 1] });
    expect(next.board.chapterBeatOrder).toEqual({ DAWN: [{ slotIdx: 0, stackIdx: 0 }] });
    expect(next.records.chapterActMap).toEqual({ DAWN: "Act 1", DUSK: "Act 3" });
  });
});
