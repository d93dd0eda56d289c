// @vitest-environment node
import { summariseRecord } from "../records/writingRecord";
import { calendarDayLimit, dailyWords, demoRecord, formatDay, formatDuration, pastedShare, recordCalendar } from "./writingRecordReport";

const dayMs = 86_400_000;
const noon = (key: string) => Date.parse(`${key}T12:00:00Z`);

describe("record figures", () => {
  it.each([
    [3700, "1h 02m"],
    [59, "1m"],
    [0, "0m"],
    [3600, "1h 00m"],
    [7199, "2h 00m"],
  ])("%i seconds read as %s", (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });

  it("counts a day's words against the day before, a lower total as 0, and leaves off keys that are not dates", () => {
    const words = dailyWords({ "2024-03-02": 150, "2024-03-01": 100, "2024-03-03": 90, "2024-03-04": 130, "2024-02-30": 5, junk: 9 });
    expect([...words]).toEqual([
      ["2024-03-01", 100],
      ["2024-03-02", 50],
      ["2024-03-03", 0],
      ["2024-03-04", 40],
    ]);
  });

  it("shares pasted characters, 0 when nothing was put in", () => {
    expect(pastedShare({ pasteChars: 0, inserts: 0, deletes: 0 })).toBe(0);
    expect(pastedShare({ pasteChars: 25, inserts: 70, deletes: 5 })).toBe(25);
  });
});

describe("the writing-days calendar", () => {
  const keys = (weeks: ReturnType<typeof recordCalendar>) => weeks.flat().filter((day) => day !== null).map((day) => day!.key);

  it("runs from the creation day to tomorrow in Monday-first weeks, across the spring clock change", () => {
    // 2024-03-27 is a Wednesday; the clocks go forward in Europe and ahead on the 31st.
    const weeks = recordCalendar({ createdAt: noon("2024-03-27"), history: {}, writingDays: new Set(), now: noon("2024-04-02") });
    expect(weeks[0].slice(0, 3)).toEqual([null, null, expect.objectContaining({ key: "2024-03-27" })]);
    expect(keys(weeks)).toEqual(["2024-03-27", "2024-03-28", "2024-03-29", "2024-03-30", "2024-03-31", "2024-04-01", "2024-04-02", "2024-04-03"]);
    expect(weeks[1][0]?.key).toBe("2024-04-01");
  });

  it("starts at the first history day without a record, keeps the latest 401 days, and shades by the busiest day", () => {
    const history = { "2020-01-05": 10, "2024-03-01": 1010, "2024-03-02": 1510 };
    const weeks = recordCalendar({ createdAt: null, history, writingDays: new Set(["2024-03-03"]), now: noon("2024-03-03") });
    const days = weeks.flat().filter((day) => day !== null);
    expect(days).toHaveLength(calendarDayLimit);
    expect(days[days.length - 1]!.key).toBe("2024-03-04");
    expect(days.find((day) => day!.key === "2024-03-01")).toMatchObject({ words: 1000, shade: 100 });
    expect(days.find((day) => day!.key === "2024-03-02")).toMatchObject({ words: 500, shade: 65 });
    expect(days.find((day) => day!.key === "2024-03-03")).toMatchObject({ words: 0, writing: true, shade: null });
    const short = recordCalendar({ createdAt: null, history: { "2024-03-01": 5 }, writingDays: new Set(), now: noon("2024-03-03") });
    expect(keys(short)[0]).toBe("2024-03-01");
  });

  it("formats a history day as that calendar day", () => {
    expect(formatDay("2024-03-01", { year: "numeric", month: "2-digit", day: "2-digit" })).toBe(
      new Date(2024, 2, 1).toLocaleDateString(undefined, { year: "numeric", month: "2-digit", day: "2-digit" }),
    );
  });
});

describe("the demonstration record", () => {
  const now = Date.parse("2024-06-10T15:00:00Z");
  const { record, wordHistory } = demoRecord(now);
  const summary = summariseRecord(record);
  const written = Array.from({ length: 40 }, (_, t) => t).filter((t) => !(t >= 18 && t <= 20) && ![3, 4, 10, 11, 17, 24, 25, 31, 38].includes(t));

  it("starts forty days back with the created and tracking-on marks, numbered from 0 with demo hashes", () => {
    expect(record.createdAt).toBe(now - 40 * dayMs);
    expect(record.entries.slice(0, 2).map((entry) => entry.payload.event)).toEqual(["created", "tracking-on"]);
    expect(record.entries.map((entry) => entry.seq)).toEqual(record.entries.map((_, k) => k));
    expect(record.entries.every((entry) => entry.hash === "demo" && entry.prevHash === "demo")).toBe(true);
  });

  it("is off from day 18 to day 21, flags the day-27 paste, and totals its writing", () => {
    expect(summary.offPeriods).toEqual([{ from: record.createdAt + 18 * dayMs, to: record.createdAt + 21 * dayMs }]);
    expect(summary.anomalies).toHaveLength(1);
    expect(summary.anomalies[0]).toMatch(/^Large paste on .*: 1500 characters in one session$/);
    expect(summary.writingDays.size).toBe(written.length);
    expect(summary.sessions).toHaveLength(28);
    const words = written.reduce((sum, t) => sum + 600 + ((137 * t) % 700), 0);
    expect(Math.max(...Object.values(wordHistory))).toBe(words);
    expect(summary.activeWriteSec).toBe(written.reduce((sum, t) => sum + 1500 + ((97 * t) % 2700), 0));
    // Pastes on days 0, 9, 27 and 36; day 18 writes nothing.
    expect(summary.pasteCount).toBe(4);
    expect(summary.pasteChars).toBe(180 + 180 + 1500 + 180);
    const devDays = Array.from({ length: 40 }, (_, t) => t).filter((t) => t % 3 === 0 && !(t >= 18 && t <= 20));
    expect(summary.devChanges).toBe(devDays.reduce((sum, t) => sum + 8 + (t % 14), 0));
    expect({ ...summary.devKinds }).toEqual({ "plant-paid": 4, "question-answered": 6, "relationship-linked": 4 });
  });
});
