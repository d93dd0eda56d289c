// @vitest-environment node
import {
  arcTypeColor,
  arcTypeLabel,
  belongsToBoard,
  isClosedArcStatus,
  listedOnBoard,
  panelArcId,
  timedArcId,
  withArcNote,
} from "./arcRecords";

describe("board membership", () => {
  it.each([
    ["no board list", {}, true],
    ["an empty board list", { plannerIds: [] }, true],
    ["a list naming the board", { plannerIds: ["b2", "b1"] }, true],
    ["a list naming other boards", { plannerIds: ["b2"] }, false],
  ])("an item with %s belongs to board b1: %s", (_label, item, expected) => {
    expect(belongsToBoard(item, "b1")).toBe(expected);
  });

  it("lists an item of another board on a board whose slots name one of its characters", () => {
    const item = { plannerIds: ["b2"], charNames: ["Mara"] };
    expect(listedOnBoard(item, "b1", new Set(["Mara"]))).toBe(true);
    expect(listedOnBoard(item, "b1", new Set(["Ben"]))).toBe(false);
  });
});

describe("type tables", () => {
  it("gives each kind's colour and label, with fallbacks for an unknown type", () => {
    expect([arcTypeColor("pp", "symbol"), arcTypeLabel("sq", "subplot")]).toEqual(["#f43f5e", "Sub Plot"]);
    expect([arcTypeColor("sq", "x"), arcTypeColor("pp", "x"), arcTypeColor("kn", "x")]).toEqual(["#f59e0b", "#0d9488", "#3b82f6"]);
    expect(arcTypeLabel("kn", "odd-one")).toBe("odd-one");
  });
});

describe("closed statuses", () => {
  it.each([
    ["answered", true],
    ["paid-off", true],
    ["resolved", true],
    ["dropped", true],
    ["open", false],
    ["someday", false],
    [undefined, false],
  ])("%s is closed: %s", (status, expected) => {
    expect(isClosedArcStatus(status)).toBe(expected);
  });
});

describe("arc notes", () => {
  const item = { id: "q", text: "", type: "central", status: "open", notes: "", arcNotes: { "2": { note: "turn", color: null } } };

  it("keeps an entry with text or a colour and removes a blank one without colour", () => {
    expect(withArcNote(item, 4, { note: "", color: "#22c55e" }).arcNotes).toEqual({
      "2": { note: "turn", color: null },
      "4": { note: "", color: "#22c55e" },
    });
    expect(withArcNote(item, 4, { note: "  ", color: null }).arcNotes).toEqual(item.arcNotes);
  });

  it("removes arcNotes with its last entry", () => {
    expect("arcNotes" in withArcNote(item, 2, { note: "", color: null })).toBe(false);
  });
});

describe("ids", () => {
  it("forms a question id from the time and a base-36 part, plants and knowledge as UUIDs", () => {
    expect(panelArcId("sq")).toMatch(/^sq-\d{13}-[0-9a-z]+$/);
    expect(timedArcId("kn")).toMatch(/^kn-\d{13}-[0-9a-z]+$/);
    expect(panelArcId("pp")).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});
