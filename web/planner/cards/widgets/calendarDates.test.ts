// @vitest-environment node
import { bigDateLines, formatShortDate, ordinalSuffix, readLocalDate } from "./calendarDates";

describe("calendar dates", () => {
  it.each([
    [1, "ST"],
    [2, "ND"],
    [3, "RD"],
    [4, "TH"],
    [11, "TH"],
    [12, "TH"],
    [13, "TH"],
    [20, "TH"],
    [21, "ST"],
    [22, "ND"],
    [23, "RD"],
    [31, "ST"],
  ])("day %i takes %s", (day, suffix) => {
    expect(ordinalSuffix(day)).toBe(suffix);
  });

  it("reads a date as local midnight, so the day shown is the day typed", () => {
    const date = readLocalDate("2024-03-01")!;
    expect([date.getFullYear(), date.getMonth(), date.getDate(), date.getHours()]).toEqual([2024, 2, 1, 0]);
    expect(formatShortDate("2024-03-01")).toBe("1 Mar 2024");
  });

  it.each(["", "2024-02-30", "2024-13-01", "12/03/2024", "2024-3-1"])("refuses %j", (value) => {
    expect(readLocalDate(value)).toBeNull();
    expect(formatShortDate(value)).toBeNull();
    expect(bigDateLines(value)).toBeNull();
  });

  it("keeps early years and pads them to four digits", () => {
    expect(formatShortDate("0044-03-15")).toBe("15 Mar 0044");
  });

  it("draws the three lines of a Time Craft date", () => {
    expect(bigDateLines("2024-03-21")).toEqual({ weekday: "THURSDAY", dayMonth: "21ST MAR", year: "2024" });
  });
});
