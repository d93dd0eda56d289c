// @vitest-environment node
import { cycledClass, editingAction, smartQuoteFor, toggledClass, type EditingContext, type EditingKey } from "./editingKeys";

const key = (key: string, mods: Partial<EditingKey> = {}): EditingKey => ({
  key,
  shiftKey: false,
  altKey: false,
  ctrlKey: false,
  metaKey: false,
  ...mods,
});
const book: EditingContext = { scriptMode: false, smartQuotes: true, afterHyphen: false };
const script: EditingContext = { ...book, scriptMode: true };

describe("editing keys", () => {
  it.each([
    ["a hyphen after a hyphen", key("-"), { ...book, afterHyphen: true }, { kind: "emDash" }],
    ["a hyphen after anything else", key("-"), book, null],
    ["a hyphen with Shift after a hyphen", key("-", { shiftKey: true }), { ...book, afterHyphen: true }, null],
    ["a straight quote", key('"', { shiftKey: true }), book, { kind: "smartQuote" }],
    ["a straight quote with smart quotes off", key('"', { shiftKey: true }), { ...book, smartQuotes: false }, null],
    ["a straight quote with Control", key('"', { ctrlKey: true }), book, null],
    ["Control+F", key("f", { ctrlKey: true }), book, { kind: "toggleFind" }],
    ["Command+F", key("f", { metaKey: true }), book, { kind: "toggleFind" }],
    ["Control+Shift+F", key("F", { ctrlKey: true, shiftKey: true }), book, null],
    ["Option+Shift+B", key("ı", { altKey: true, shiftKey: true, code: "KeyB" }), book, { kind: "bookMode" }],
    ["Option+Shift+S", key("S", { altKey: true, shiftKey: true }), book, { kind: "scriptMode" }],
    ["Control+Shift+E", key("E", { ctrlKey: true, shiftKey: true }), book, { kind: "align", command: "justifyCenter" }],
    ["Control+Shift+R", key("R", { ctrlKey: true, shiftKey: true }), book, { kind: "align", command: "justifyRight" }],
    ["Control+Option+0", key("º", { ctrlKey: true, altKey: true, code: "Digit0" }), book, { kind: "block", format: "p" }],
    ["Control+Option+1", key("1", { ctrlKey: true, altKey: true }), book, { kind: "block", format: "h2" }],
    ["Control+Option+3", key("3", { ctrlKey: true, altKey: true }), book, { kind: "block", format: "h1" }],
    ["Control+Shift+3 in script mode", key("#", { ctrlKey: true, shiftKey: true, code: "Digit3" }), script, { kind: "scriptClass", className: "s-char" }],
    ["Control+Shift+6 in script mode", key("^", { ctrlKey: true, shiftKey: true }), script, { kind: "scriptClass", className: "s-trans" }],
    ["Control+Shift+3 in book mode", key("#", { ctrlKey: true, shiftKey: true, code: "Digit3" }), book, null],
    ["Tab in script mode", key("Tab"), script, { kind: "cycleClass", step: 1 }],
    ["Shift+Tab in script mode", key("Tab", { shiftKey: true }), script, { kind: "cycleClass", step: -1 }],
    ["Tab outside script mode", key("Tab"), book, null],
    ["Control+Tab in script mode", key("Tab", { ctrlKey: true }), script, null],
    ["a letter", key("a"), book, null],
  ])("%s", (_, event, context, action) => {
    expect(editingAction(event, context)).toEqual(action);
  });

  it.each([
    ["", "“"],
    ["She said ", "“"],
    ["(", "“"],
    ["[", "“"],
    ["{", "“"],
    ["'", "“"],
    ["‘", "“"],
    ["“", "“"],
    ["Yes", "”"],
    ["Zoë", "”"],
    ["end.", "”"],
  ])("a quote after %j is %s", (before, quote) => {
    expect(smartQuoteFor(before)).toBe(quote);
  });

  it("cycles the script classes both ways and treats unknown classes as none", () => {
    expect(cycledClass("", 1)).toBe("s-slug");
    expect(cycledClass("s-trans", 1)).toBe("");
    expect(cycledClass("", -1)).toBe("s-trans");
    expect(cycledClass("pasted-thing", 1)).toBe("s-slug");
    expect(toggledClass("s-dial", "s-dial")).toBe("");
    expect(toggledClass("s-slug", "s-dial")).toBe("s-dial");
  });
});
