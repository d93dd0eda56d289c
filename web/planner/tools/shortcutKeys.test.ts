import { describe, expect, it } from "vitest";
import type { ShortcutsConfig } from "../../platform/native/commands";
import { assignShortcut, canSave, reservedError } from "./shortcutEdits";
import { acceleratorSymbols, combinationKey, readKeyPress, unusableKeyError, type KeyPress } from "./shortcutKeys";

const press = (key: string, code: string, mods: Partial<Pick<KeyPress, "metaKey" | "ctrlKey" | "shiftKey" | "altKey">> = {}): KeyPress => ({
  key, code, metaKey: false, ctrlKey: false, shiftKey: false, altKey: false, ...mods,
});

const config: ShortcutsConfig = { version: 4, view_timeline: "CmdOrCtrl+Shift+T", view_height_up: "CmdOrCtrl+Alt+Shift+Up", help_probe: null };

// What recording a key press for the Probe Search item gives: the text assigned, or the error shown.
function record(p: KeyPress, platform: "mac" | "other"): string {
  const reading = readKeyPress(p, platform);
  if (reading.kind !== "combination") return reading.kind === "refused" ? reading.error : reading.kind;
  const assigned = assignShortcut(config, "help_probe", reading.text, platform);
  return "error" in assigned ? assigned.error : String(assigned.config.help_probe);
}

describe("recording a shortcut", () => {
  it.each([
    { what: "K alone keeps recording", p: press("k", "KeyK"), platform: "other", gives: "continue" },
    { what: "Shift alone keeps recording", p: press("Shift", "ShiftLeft", { shiftKey: true }), platform: "other", gives: "continue" },
    { what: "Shift with a letter is refused like a bare key", p: press("K", "KeyK", { shiftKey: true }), platform: "other", gives: "continue" },
    { what: "Escape cancels", p: press("Escape", "Escape", { ctrlKey: true }), platform: "other", gives: "cancel" },
    { what: "Command+S on macOS is reserved", p: press("s", "KeyS", { metaKey: true }), platform: "mac", gives: reservedError },
    { what: "Ctrl+S on Linux is reserved", p: press("s", "KeyS", { ctrlKey: true }), platform: "other", gives: reservedError },
    { what: "Ctrl+Comma on Linux is reserved", p: press(",", "Comma", { ctrlKey: true }), platform: "other", gives: reservedError },
    { what: "Control with Command records as the command key", p: press("k", "KeyK", { metaKey: true, ctrlKey: true }), platform: "mac", gives: "CmdOrCtrl+K" },
    { what: "Control alone on macOS is its own modifier", p: press("k", "KeyK", { ctrlKey: true }), platform: "mac", gives: "Ctrl+K" },
    { what: "the Super key is no modifier on Linux", p: press("k", "KeyK", { metaKey: true }), platform: "other", gives: "continue" },
    {
      what: "an arrow another item holds under its other spelling",
      p: press("ArrowUp", "ArrowUp", { metaKey: true, shiftKey: true, altKey: true }),
      platform: "mac",
      gives: "Already used by Card Height: Taller",
    },
    { what: "a digit keeps its name under Shift", p: press("!", "Digit1", { ctrlKey: true, shiftKey: true }), platform: "other", gives: "CmdOrCtrl+Shift+1" },
    { what: "punctuation is named", p: press(",", "Comma", { ctrlKey: true, shiftKey: true }), platform: "other", gives: "CmdOrCtrl+Shift+Comma" },
    { what: "Option keeps the letter", p: press("ç", "KeyC", { metaKey: true, altKey: true }), platform: "mac", gives: "CmdOrCtrl+Alt+C" },
    { what: "Shift with a function key", p: press("F5", "F5", { shiftKey: true }), platform: "other", gives: "Shift+F5" },
    { what: "a dead key on a named key takes that key's name", p: press("Dead", "BracketLeft", { metaKey: true, altKey: true }), platform: "mac", gives: "CmdOrCtrl+Alt+BracketLeft" },
    { what: "a dead key elsewhere gets an error", p: press("Dead", "IntlRo", { metaKey: true, altKey: true }), platform: "mac", gives: unusableKeyError },
    { what: "a key the menu cannot bind gets an error", p: press("Unidentified", "", { ctrlKey: true }), platform: "other", gives: unusableKeyError },
    { what: "a key pad key gets an error", p: press("Clear", "Numpad5", { ctrlKey: true }), platform: "other", gives: unusableKeyError },
    { what: "the combination another item holds", p: press("T", "KeyT", { ctrlKey: true, shiftKey: true }), platform: "other", gives: "Already used by Timeline" },
  ] as const)("$what", ({ p, platform, gives }) => {
    expect(record(p, platform)).toBe(gives);
  });

  it("lets an item record the combination it already has", () => {
    const assigned = assignShortcut(config, "view_timeline", "CmdOrCtrl+Shift+T", "other");
    expect(assigned).toEqual({ config });
  });

  it("counts Control as the command key on Linux when comparing", () => {
    const withCtrl: ShortcutsConfig = { ...config, help_probe: "Ctrl+K" };
    expect(assignShortcut(withCtrl, "view_timeline", "CmdOrCtrl+K", "other")).toEqual({ error: "Already used by Probe Search" });
    expect(assignShortcut(withCtrl, "view_timeline", "CmdOrCtrl+K", "mac")).toHaveProperty("config");
  });
});

describe("comparing and showing combinations", () => {
  it.each([
    ["CmdOrCtrl+Alt+Shift+Up", "CmdOrCtrl+Shift+Alt+ArrowUp", true],
    ["CmdOrCtrl+Enter", "CmdOrCtrl+Return", true],
    ["CmdOrCtrl+k", "CmdOrCtrl+K", true],
    ["CmdOrCtrl+Shift+K", "CmdOrCtrl+K", false],
  ])("%s and %s are one key: %s", (a, b, same) => {
    expect(combinationKey(a, "mac") === combinationKey(b, "mac")).toBe(same);
  });

  it.each([
    { text: "CmdOrCtrl+Shift+K", platform: "mac", shows: "⌘⇧K" },
    { text: "CmdOrCtrl+Shift+K", platform: "other", shows: "Ctrl+Shift+K" },
    { text: "CmdOrCtrl+Alt+Comma", platform: "other", shows: "Ctrl+Alt+," },
    { text: "CmdOrCtrl+Shift+Up", platform: "other", shows: "Ctrl+Shift+Up" },
    { text: "CmdOrCtrl+Alt+Comma", platform: "mac", shows: "⌘⌥," },
    { text: "Ctrl+Period", platform: "mac", shows: "⌃." },
    { text: "Meta+Slash", platform: "other", shows: "Super+/" },
    { text: "CmdOrCtrl+Alt+Shift+Up", platform: "mac", shows: "⌘⌥⇧UP" },
    { text: null, platform: "mac", shows: "—" },
  ] as const)("$text on $platform shows $shows", ({ text, platform, shows }) => {
    expect(acceleratorSymbols(text, platform)).toBe(shows);
  });
});

describe("saving", () => {
  it.each([
    { working: { version: 4, a: "X" }, saved: { version: 4, a: "X" }, errors: {}, can: false },
    { working: { version: 4, a: "Y" }, saved: { version: 4, a: "X" }, errors: {}, can: true },
    { working: { version: 4, a: "Y" }, saved: { version: 4, a: "X" }, errors: { a: "Reserved" }, can: false },
  ] as { working: ShortcutsConfig; saved: ShortcutsConfig; errors: Record<string, string>; can: boolean }[])("is offered: $can", ({ working, saved, errors, can }) => {
    expect(canSave(working, saved, errors)).toBe(can);
  });
});
