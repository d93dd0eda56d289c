// @vitest-environment node
import { afterEach, describe, expect, it } from "vitest";
import { daysAgoDate, relativeDateLabel, timelineOrder } from "./storyDates";

const zone = process.env.TZ;
afterEach(() => {
  process.env.TZ = zone;
});

describe("story dates", () => {
  it.each([
    [0, "Today"],
    [1, "Yesterday"],
    [13, "13d ago"],
    [14, "2w ago"],
    [59, "8w ago"],
    [60, "2mo ago"],
    [364, "12mo ago"],
    [365, "1yr ago"],
    [1824, "5yr ago"],
    [1825, "2021"],
    [-1, "Tomorrow"],
    [-20, "in 3w"],
  ])("%i days before today reads %s", (days, label) => {
    const now = new Date(2026, 2, 15, 10);
    expect(relativeDateLabel(daysAgoDate(days, now), now)).toBe(label);
  });

  it.each([
    // The clocks go forward on 8 March 2026 in Los Angeles and back on 5 April 2026 in Auckland.
    ["America/Los_Angeles", [2026, 2, 9], "2026-03-08", "2026-03-07"],
    ["Pacific/Auckland", [2026, 3, 6], "2026-04-05", "2026-04-04"],
  ])("counts calendar days across a clock change in %s", (tz, [y, m, d], yesterday, dayBefore) => {
    process.env.TZ = tz;
    const now = new Date(y, m, d, 0, 30);
    expect([daysAgoDate(1, now), daysAgoDate(2, now)]).toEqual([yesterday, dayBefore]);
    expect(relativeDateLabel(yesterday, now)).toBe("Yesterday");
    const late = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 30);
    expect(daysAgoDate(0, late)).toBe(daysAgoDate(0, now));
  });

  it("puts dated entries first by date, then the undated in list order", () => {
    const entries = [{ id: "a" }, { id: "b", date: "2001-05-01" }, { id: "c", date: null }, { id: "d", date: "1999-01-01" }];
    expect(timelineOrder(entries).map((e) => e.id)).toEqual(["d", "b", "a", "c"]);
  });
});
