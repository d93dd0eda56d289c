import { cardCache } from "../store/cardCache";
import { normaliseCard } from "../records/cardRecord";
import { placeStoredCard } from "../records/cardIdentity";
import type { SenseKind } from "../records/palettes";
import { boardWidth } from "./boardWidth";
import { displayModel } from "./displayModel";
import { pacedCards, pacingCounts, pacingWarnings } from "./pacing";
import { senseData } from "./senseData";
import { boardState } from "./testing/testBoards";
import { nextWordHistory, writtenWords } from "./writtenWords";

const words = (n: number, word = "word") => Array.from({ length: n }, () => word).join(" ");

describe("written words", () => {
  it("counts notes with the program's word rule and leaves out research cards", () => {
    const board = boardState({
      slotIds: [1, 2, 3],
      chapterTitles: ["T", null, null],
      notes: ["<p>Two words</p><p>and three more</p>", words(4), null],
      slotModes: ["writing", "research", "writing"],
      slotStacks: [[1, 2], [3], [4]],
      stackNotes: [[words(2), words(3)], [words(9)], [""]],
      stackModes: [[null, "research"], null, null],
    });
    const counted = writtenWords(board, 3);
    expect(counted.slotActualWordCounts).toEqual([5, null, null]);
    expect(counted.stackActualWordCounts).toEqual([[2, null], null, [null]]);
    expect(counted.totalActualWords).toBe(7);
  });

  it("records today's total, with yesterday as a baseline on the first day", () => {
    const now = Date.parse("2026-03-10T23:30:00Z");
    const first = nextWordHistory({}, 500, now);
    expect(first).toEqual({ "2026-03-09": 500, "2026-03-10": 500 });
    expect(nextWordHistory(first, 500, now)).toBe(first);
    expect(nextWordHistory(first, 650, now)).toEqual({ "2026-03-09": 500, "2026-03-10": 650 });
    expect(nextWordHistory({ "2026-03-01": 100 }, 200, now)).toEqual({ "2026-03-01": 100, "2026-03-10": 200 });
  });
});

describe("sense data", () => {
  // Counts the word "sense-<kind>" in the text, in place of the real lexicon.
  const counter = (text: string, sense: SenseKind) => text.split(" ").filter((w) => w === `sense-${sense}`).length;

  it("gives null below 25 words and normalises each sense by its board maximum", () => {
    const board = boardState({
      slotIds: [1, 2, 3, 4],
      chapterTitles: ["T", null, null, null],
      notes: [`${words(23)} sense-sight`, `${words(48)} sense-sight sense-sight`, null, `${words(49)} sense-sight`],
      slotSynopses: [null, null, `${words(24)} sense-sight`, null],
    });
    const data = senseData(board, 4, counter);
    expect(data.sight).toEqual([null, 1, 1, 0.5]);
    expect(data.smell).toEqual([null, null, null, null]);
  });

  it("reads the stacked notes with the slot's note", () => {
    const board = boardState({ slotIds: [1], chapterTitles: ["T"], notes: [words(20)], slotStacks: [[2]], stackNotes: [[`${words(5)} sense-touch`]] });
    expect(senseData(board, 1, counter).touch).toEqual([1]);
  });
});

describe("pacing", () => {
  const paced = (pacing: (string | null)[]) => {
    pacing.forEach((p, i) => cardCache.set(900 + i, normaliseCard({ id: 900 + i, name: `C${i}`, pacingDelta: p })));
    return pacing.map((_, i) => placeStoredCard(900 + i));
  };

  it("counts the pacing of the cards with their slot overrides", () => {
    const slots = paced(["Static", "Acceleration", null]);
    const cards = pacedCards([...slots, null], [null, { s: "Deceleration" }, null, null], (id) => cardCache.get(id));
    expect(pacingCounts(cards)).toEqual({ acceleration: 0, static: 1, deceleration: 1, filled: 3 });
  });

  it.each([
    ["four static scenes at slots 3 to 6", [null, "Accel", null, "S", "S", "S", "S"], ["Scenes 4–7: 4 consecutive static scenes — consider varying the pace"]],
    ["two runs of three", ["S", "S", "S", "Accel", "S", "S", "S"], [
      "Scenes 1–3: 3 consecutive static scenes — consider varying the pace",
      "Scenes 5–7: 3 consecutive static scenes — consider varying the pace",
    ]],
    ["a run broken by an empty slot", ["S", "S", null, "S", "S"], []],
  ])("%s", (_label, pacing, expected) => {
    const cards = pacing.map((p) => (p === null ? null : { pacingDelta: p === "S" ? "Static" : "Acceleration" } as const));
    expect(pacingWarnings(cards)).toEqual(expected);
  });
});

describe("board width", () => {
  it("adds the cards and frames of expanded stacks and the story markers", () => {
    const board = boardState({ slotIds: [1, 2, 3], chapterTitles: ["T", null, null], slotStacks: [[4, 5], [6], null] });
    const { displayStackSlots } = displayModel(board);
    expect(boardWidth(displayStackSlots, new Set(), 0)).toBe(600);
    expect(boardWidth(displayStackSlots, new Set([0, 2]), 2)).toBe((3 + 2) * 200 + 56 + 16 + 8);
  });
});
