import { parseStoryDate, showStoryDate, yearsEarlier } from "./storyDate";

describe("story dates", () => {
  it.each([
    ["a 29 February to a year without one", "2020-02-29", 5, "2015-03-01"],
    ["an ordinary day", "2021-06-15", 5, "2016-06-15"],
    ["an early year stays in its century", "0150-03-01", 100, "0050-03-01"],
    ["a day before year 1", "0050-03-01", 100, null],
  ])("%s", (_case, value, years, expected) => {
    expect(yearsEarlier(value, years)).toBe(expected);
  });

  it.each([
    ["2020-05-05", "5 May 2020"],
    ["0999-12-31", "31 Dec 0999"],
    ["2020-13-01", null],
    ["2021-02-29", null],
    ["5 May 2020", null],
    [42, null],
  ])("shows %j as %j", (value, shown) => {
    expect(showStoryDate(value)).toBe(shown);
    if (shown === null) expect(parseStoryDate(value)).toBeNull();
  });

  it.each([
    ["America/Los_Angeles", "2019-03-10"],
    ["Pacific/Kiritimati", "2019-03-11"],
  ])("under %s a preset without a value counts from the writer's own day", (zone, expected) => {
    // 11:00 UTC is still the 10th in Los Angeles and already the 11th on Kiritimati.
    const now = new Date(Date.UTC(2024, 2, 10, 11, 0));
    expect(yearsEarlier(null, 5, now, zone)).toBe(expected);
  });
});
