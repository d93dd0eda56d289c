// @vitest-environment node
import {
  encodeTimeCraftNote,
  parseTimeCraftNote,
  withTimeCraftStart,
  withTimeCraftSubtype,
} from "./timeCraftNote";

const US = "\u001f";

describe("Time Craft note", () => {
  it.each([
    ["null", null, ["", "", "", ""]],
    ["empty", "", ["", "", "", ""]],
    ["the subtype alone", "Flashback", ["Flashback", "", "", ""]],
    ["all four parts", `Timeframe${US}1914-07-28${US}1918-11-11${US}The war`, ["Timeframe", "1914-07-28", "1918-11-11", "The war"]],
    ["more than three separators", `Time Jump${US}2001-01-01${US}${US}one${US}two`, ["Time Jump", "2001-01-01", "", "one"]],
  ])("reads %s", (_label, text, [subType, dateFrom, dateTo, notes]) => {
    expect(parseTimeCraftNote(text)).toEqual({ subType, dateFrom, dateTo, notes });
  });

  it.each([
    ["Flashback", "1999-12-31", "", "Before the fire"],
    ["", "", "", ""],
    ["Timeframe", "2020-01-01", "2020-02-01", "Line one\nline two | with pipes"],
  ])("round-trips %j", (subType, dateFrom, dateTo, notes) => {
    expect(parseTimeCraftNote(encodeTimeCraftNote(subType, dateFrom, dateTo, notes))).toEqual({
      subType,
      dateFrom,
      dateTo,
      notes,
    });
  });

  it("removes separators from the parts so that notes cannot shift the fields", () => {
    const text = encodeTimeCraftNote("Flashback", "2000-01-01", "", `pasted${US}text`);
    expect(text.split(US)).toHaveLength(4);
    expect(parseTimeCraftNote(text).notes).toBe("pastedtext");
  });

  it("clears both dates on a different subtype and keeps everything on the same one", () => {
    const note = { subType: "Timeframe", dateFrom: "2020-01-01", dateTo: "2020-02-01", notes: "n" };
    expect(withTimeCraftSubtype(note, "Flashback")).toEqual({ subType: "Flashback", dateFrom: "", dateTo: "", notes: "n" });
    expect(withTimeCraftSubtype(note, "Timeframe")).toBe(note);
  });

  it("keeps an end date only for a timeframe", () => {
    const range = { subType: "Timeframe", dateFrom: "", dateTo: "2020-02-01", notes: "" };
    expect(withTimeCraftStart(range, "2020-01-01").dateTo).toBe("2020-02-01");
    const jump = { subType: "Time Jump", dateFrom: "", dateTo: "stale", notes: "" };
    expect(withTimeCraftStart(jump, "2020-01-01")).toEqual({ ...jump, dateFrom: "2020-01-01", dateTo: "" });
  });
});
