// @vitest-environment node
import { describe, expect, it } from "vitest";
import { nextWordHistory } from "../board/writtenWords";
import { activityChart, dailyQuota, wordsByTrack, wordsOnDay, wordsToday, wordSummary, writingStreak, type WordCountBoard } from "./wordGoals";
import { parseWordTarget } from "../cards/scene/wordTarget";

const board = (over: Partial<WordCountBoard> = {}): WordCountBoard => ({
  slotWordCounts: [1000, 2000, 500],
  stackWordCounts: [[300], null, null],
  slotActualWordCounts: [400, 800, 100],
  stackActualWordCounts: [[50], null, null],
  slotModes: ["writing", "writing", "research"],
  filled: [true, true, true],
  ...over,
});

/** A local date n days from the given time, as the date field gives it. */
function localDate(time: number, days: number): string {
  const d = new Date(time);
  const day = new Date(d.getFullYear(), d.getMonth(), d.getDate() + days);
  return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, "0")}-${String(day.getDate()).padStart(2, "0")}`;
}

// wordGoals.zones.test.ts runs this file again in other time zones.
const zone = process.env.TZ ?? "the machine's zone";

describe(`word-count goals with TZ=${zone}`, () => {
  // Only a run given a zone can check that it runs there; the others have nothing to skip.
  if (process.env.TZ) {
    it("runs in the zone it was given", () => {
      expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(process.env.TZ);
    });
  }

  // Noon, 23:30 and 00:30 UTC: the local day differs from the UTC day at some of them.
  const times = ["2024-05-03T12:00:00Z", "2024-05-03T23:30:00Z", "2024-05-03T00:30:00Z"].map((t) => Date.parse(t));

  it.each(times)("counts a first day with 10,000 words as 0 today, with yesterday and today kept (%s)", (now) => {
    const history = nextWordHistory({}, 10_000, now);
    expect(history).toEqual({ "2024-05-02": 10_000, "2024-05-03": 10_000 });
    expect(wordsToday(history, 10_000, now)).toBe(0);
    expect(writingStreak(history, 10_000, now)).toBe(0);
  });

  it.each(times)("reads the words of a day from the entry before it (%s)", (now) => {
    const history = { "2024-05-01": 1000, "2024-05-03": 1500 };
    expect(wordsOnDay(history, "2024-05-03")).toBe(500);
    expect(wordsOnDay(history, "2024-05-02")).toBe(0);
    expect(wordsOnDay(history, "2024-05-01")).toBe(0);
    const chart = activityChart(history, wordsToday(history, 1700, now), now);
    expect(chart).toHaveLength(14);
    expect(chart.at(-1)).toEqual({ day: "2024-05-03", words: 700 });
    expect(chart.at(-2)).toEqual({ day: "2024-05-02", words: 0 });
  });

  it.each([
    ["59 days ahead", 59, 60, 1000],
    ["today", 0, 1, 60_000],
    ["in the past", -10, 1, 60_000],
  ])("gives a quota for a deadline %s", (_, days, daysLeft, perDay) => {
    for (const hour of [0, 12, 23]) {
      const now = new Date(2024, 4, 3, hour, 15).getTime();
      expect(dailyQuota(90_000, localDate(now, days), 30_000, now)).toEqual({ daysLeft, remaining: 60_000, perDay });
    }
  });

  it("has no quota without a target or deadline, and 0 once the target is written", () => {
    const now = new Date(2024, 4, 3, 12).getTime();
    expect(dailyQuota(null, localDate(now, 5), 0, now)).toBeNull();
    expect(dailyQuota(90_000, null, 0, now)).toBeNull();
    expect(dailyQuota(1000, localDate(now, 5), 1200, now)?.perDay).toBe(0);
  });

  it("counts a streak back from yesterday, today only when written today", () => {
    const now = Date.parse("2024-05-10T12:00:00Z");
    const history = { "2024-05-06": 100, "2024-05-07": 200, "2024-05-08": 300, "2024-05-09": 400, "2024-05-10": 400 };
    expect(writingStreak(history, 400, now)).toBe(3);
    expect(writingStreak(history, 450, now)).toBe(4);
  });
});

describe("word-count sums", () => {
  it("leaves a research scene out of the project sums but counts its target in its track", () => {
    const b = board();
    expect(wordSummary(b)).toMatchObject({ written: 1250, target: 3300, scenes: 3, pages: 5, readingHours: 0.1 });
    const tracks = [
      { chapterIdx: null, title: null, slotIndices: [0] },
      { chapterIdx: 1, title: "Part Two", slotIndices: [1, 2] },
      { chapterIdx: 3, title: "", slotIndices: [] },
    ];
    expect(wordsByTrack(b, tracks)).toEqual([
      { title: "Part Two", written: 800, target: 2500 },
      { title: "Untitled", written: 0, target: 0 },
    ]);
  });

  it.each([
    ["0", null],
    ["-100", null],
    ["abc", null],
    ["", null],
    ["1200", 1200],
  ])("takes a typed target of %j as %j", (typed, value) => {
    expect(parseWordTarget(typed)).toBe(value);
  });
});
