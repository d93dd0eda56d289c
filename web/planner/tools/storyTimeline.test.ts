// @vitest-environment node
import { encodeTimeCraftNote } from "../records/codecs/timeCraftNote";
import { addZone, deleteZone, rowDateText, storyDateText, timelineGroups, zoneColors, type StoryDateZone, type TimelineInput } from "./storyTimeline";

const zone = (id: string, sortKey: number, color: string = zoneColors[0]): StoryDateZone => ({ id, name: id, color, sortKey });

const board = (fields: Partial<TimelineInput> & { zones: StoryDateZone[] }): TimelineInput => ({
  slotDates: [],
  slotIds: [],
  slotDateValues: [],
  stackDateValues: [],
  stackSlotIds: [],
  ...fields,
});

describe("adding a zone", () => {
  it.each([
    { name: "the first zone", zones: [], sortKey: 10, color: "#6366f1" },
    { name: "after sort keys 10 and 40", zones: [zone("a", 10, "#6366f1"), zone("b", 40, "#3b82f6")], sortKey: 50, color: "#0ea5e9" },
    { name: "the thirteenth zone", zones: zoneColors.map((c, i) => zone(`z${i}`, (i + 1) * 10, c)), sortKey: 130, color: "#6366f1" },
  ])("$name", ({ zones, sortKey, color }) => {
    const added = addZone(zones, "  Day one  ", 1234).at(-1)!;
    expect(added).toEqual({ id: "zone-1234", name: "Day one", color, sortKey });
  });

  it("refuses a blank name", () => {
    expect(addZone([zone("a", 10)], "   ", 1)).toHaveLength(1);
  });
});

describe("the timeline's order", () => {
  const ids = [5, 5, 5, 5];
  it("puts a zone without dates after the dated zones, by its sort key", () => {
    const input = board({
      zones: [zone("undatedLate", 30), zone("dated", 40), zone("undatedEarly", 20)],
      slotIds: ids,
      slotDates: ["undatedLate", "dated", "undatedEarly", null],
      slotDateValues: [null, "2025-01-01", null, null],
    });
    expect(timelineGroups(input, false).zones.map((g) => g.zone.id)).toEqual(["dated", "undatedEarly", "undatedLate"]);
  });

  it("runs rows by date, undated last by slot, and reverses dated rows and zones", () => {
    const input = board({
      zones: [zone("early", 10), zone("late", 20)],
      slotIds: [5, 5, 5, 5, 5],
      slotDates: ["early", "early", "early", "early", "late"],
      slotDateValues: ["2025-03-05", null, "2025-03-01", null, "2025-06-01"],
    });
    const forward = timelineGroups(input, false);
    expect(forward.zones.map((g) => g.zone.id)).toEqual(["early", "late"]);
    expect(forward.zones[0].rows.map((r) => r.slotIdx)).toEqual([2, 0, 1, 3]);
    const back = timelineGroups(input, true);
    expect(back.zones.map((g) => g.zone.id)).toEqual(["late", "early"]);
    expect(back.zones[1].rows.map((r) => r.slotIdx)).toEqual([0, 2, 1, 3]);
  });

  it("sorts a stored date that is no real date as undated", () => {
    const input = board({
      zones: [zone("z", 10)],
      slotIds: [5, 5],
      slotDates: ["z", "z"],
      slotDateValues: ["2025-02-30", "2025-02-01"],
    });
    expect(timelineGroups(input, false).zones[0].rows.map((r) => r.slotIdx)).toEqual([1, 0]);
  });

  it("leaves out empty slots and chapter headers, and lists dated stacked cards under their slot", () => {
    const input = board({
      zones: [zone("z", 10)],
      slotIds: [null, -2, 5],
      slotDates: ["z", "z", "z"],
      stackSlotIds: [null, null, [7, 8, null]],
      stackDateValues: [null, null, ["2025-01-02", null, "2025-01-01"]],
    });
    expect(timelineGroups(input, false).zones[0].rows).toEqual([
      { slotIdx: 2, stackIdx: 0, dateVal: "2025-01-02" },
      { slotIdx: 2, dateVal: null },
    ]);
  });

  it("moves a deleted zone's scenes to Unassigned", () => {
    const zones = [zone("a", 10), zone("b", 20)];
    const next = deleteZone(zones, ["a", "b", "a"], "a");
    expect(next.slotDates).toEqual([null, "b", null]);
    const groups = timelineGroups(board({ zones: next.zones, slotDates: next.slotDates, slotIds: [5, 5, 5] }), false);
    expect(groups.unassigned.map((r) => r.slotIdx)).toEqual([0, 2]);
  });
});

describe("the date text of a row", () => {
  const original = process.env.TZ;
  afterEach(() => {
    process.env.TZ = original;
  });

  it.each(["America/New_York", "Asia/Tokyo"])("reads 2025-03-03 as Monday 3 March 2025 in %s", (tz) => {
    process.env.TZ = tz;
    expect(storyDateText("2025-03-03")).toBe("Monday 3 March 2025");
  });

  it.each([
    { name: "an impossible date as given", dateVal: "2025-02-30", cardId: 5, note: null, text: "2025-02-30" },
    { name: "a Time Craft card's range", dateVal: null, cardId: -8, note: encodeTimeCraftNote("Timeframe", "Spring", "Summer", ""), text: "Spring → Summer" },
    { name: "a Time Craft card with only a to", dateVal: null, cardId: -8, note: encodeTimeCraftNote("Timeframe", "", "Summer", ""), text: "Summer" },
    { name: "a plain card without a date", dateVal: null, cardId: 5, note: "x", text: null },
  ])("shows $name", ({ dateVal, cardId, note, text }) => {
    expect(rowDateText(dateVal, cardId, note)).toBe(text);
  });
});
