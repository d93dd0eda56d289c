// @vitest-environment node
import { encodeListNote, isCheckboxListType, itemsForListType, listNoteType, parseListNote } from "./listNote";

describe("parseListNote", () => {
  it.each([
    ["empty", ""],
    ["null", null],
    ["plain text", "Buy milk"],
    ["HTML", "<p>Hello</p>"],
    ["a JSON array", '[{"x":"a","c":false}]'],
    ["an object whose t is a number", '{"t":5,"i":[]}'],
    ["an object without i", '{"t":"check"}'],
    ["an object whose i is not a list", '{"t":"check","i":{"x":"a"}}'],
    ["a JSON string", '"check"'],
    ["JSON null", "null"],
  ])("reads %s as no list", (_label, text) => {
    expect(parseListNote(text)).toBeNull();
  });

  it("reads a well-formed list", () => {
    expect(parseListNote('{"t":"check","i":[{"x":"Call Ann","c":true},{"x":"Map","c":false}]}')).toEqual({
      t: "check",
      i: [
        { x: "Call Ann", c: true },
        { x: "Map", c: false },
      ],
    });
  });

  it.each([
    ["a null item", '{"t":"check","i":[null,{"x":"ok","c":true}]}', [{ x: "ok", c: true }]],
    ["a number item", '{"t":"bullet","i":[7]}', []],
    ["a nested list item", '{"t":"bullet","i":[["x"]]}', []],
    ["a string item", '{"t":"bullet","i":["loose"]}', [{ x: "loose", c: false }]],
    ["a numeric x", '{"t":"num","i":[{"x":5,"c":false}]}', [{ x: "5", c: false }]],
    ["an object x", '{"t":"num","i":[{"x":{"a":1},"c":true}]}', [{ x: "", c: true }]],
    ["a missing x and a truthy non-boolean c", '{"t":"check","i":[{"c":"yes"}]}', [{ x: "", c: false }]],
  ])("reads %s into a safe item list", (_label, text, items) => {
    expect(parseListNote(text)).toEqual({ t: JSON.parse(text).t, i: items });
  });

  it("keeps exactly one unchecked item for a free-text note", () => {
    expect(parseListNote('{"t":"note","i":[]}')).toEqual({ t: "note", i: [{ x: "", c: false }] });
    expect(parseListNote('{"t":"note","i":[{"x":"one","c":true},{"x":"two","c":false}]}')).toEqual({
      t: "note",
      i: [{ x: "one\ntwo", c: false }],
    });
  });

  it("accepts a type outside the table as a checkbox list without a footer label", () => {
    const note = parseListNote('{"t":"shopping","i":[{"x":"eggs","c":false}]}');
    expect(note?.t).toBe("shopping");
    expect(isCheckboxListType("shopping")).toBe(true);
    expect(listNoteType("shopping")).toBeUndefined();
  });

  it.each([
    ["note", false],
    ["bullet", false],
    ["num", false],
    ["check", true],
    ["scene", true],
    ["research", true],
    ["cont", true],
  ])("marks %s as checkbox: %j", (t, checkbox) => {
    expect(isCheckboxListType(t)).toBe(checkbox);
  });
});

describe("encodeListNote", () => {
  it("writes compact JSON with t first and only x and c per item", () => {
    const items = [{ x: "a", c: true, extra: 1 } as { x: string; c: boolean }];
    expect(encodeListNote("check", items)).toBe('{"t":"check","i":[{"x":"a","c":true}]}');
  });

  it("round-trips through parseListNote", () => {
    const items = [
      { x: 'quote " and \\ slash', c: false },
      { x: "ünïcode ✓", c: true },
    ];
    expect(parseListNote(encodeListNote("cont", items))).toEqual({ t: "cont", i: items });
  });
});

describe("itemsForListType", () => {
  const current = [{ x: "keep me", c: true }];

  it("starts a free-text note from one empty item, dropping the list", () => {
    expect(itemsForListType("note", current)).toEqual([{ x: "", c: false }]);
  });

  it("fills an empty scene list with fresh copies of the checklist", () => {
    const first = itemsForListType("scene", []);
    expect(first.map((item) => item.x)).toEqual([
      "Goal established",
      "Conflict introduced",
      "Stakes clear",
      "Setting grounded",
      "Character voice distinct",
      "Scene advances plot or character",
    ]);
    expect(first.every((item) => !item.c)).toBe(true);
    first[0].c = true;
    expect(itemsForListType("scene", [])[0].c).toBe(false);
  });

  it("keeps the current items for other types, or starts from one empty item", () => {
    expect(itemsForListType("scene", current)).toEqual(current);
    expect(itemsForListType("bullet", current)).toEqual(current);
    expect(itemsForListType("check", [])).toEqual([{ x: "", c: false }]);
  });
});
