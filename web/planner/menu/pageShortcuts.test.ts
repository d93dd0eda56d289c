import { describe, expect, it } from "vitest";
import { listenForPageShortcuts, type ShortcutTargets } from "./pageShortcuts";

type Key = { key: string; ctrlKey?: boolean; metaKey?: boolean; shiftKey?: boolean; altKey?: boolean };

function press(key: Key, fileKeysToMenu: boolean, on: HTMLElement = document.body): { calls: string[]; prevented: boolean } {
  const calls: string[] = [];
  const rec = (name: keyof ShortcutTargets) => () => void calls.push(name);
  const targets: ShortcutTargets = {
    save: rec("save"), saveAs: rec("saveAs"), open: rec("open"), toggleTheme: rec("toggleTheme"), toggleProbeSearch: rec("toggleProbeSearch"),
  };
  const stop = listenForPageShortcuts(() => targets, fileKeysToMenu);
  const event = new KeyboardEvent("keydown", { ...key, bubbles: true, cancelable: true });
  on.dispatchEvent(event);
  stop();
  on.dispatchEvent(new KeyboardEvent("keydown", { ...key, bubbles: true, cancelable: true }));
  return { calls, prevented: event.defaultPrevented };
}

const ctrl = (key: string, more: Partial<Key> = {}): Key => ({ key, ctrlKey: true, ...more });

describe("page shortcuts", () => {
  it.each<[string, Key, string[]]>([
    ["Ctrl+S", ctrl("s"), ["save"]],
    ["Cmd+S", { key: "s", metaKey: true }, ["save"]],
    ["Ctrl+Shift+S", ctrl("S", { shiftKey: true }), ["saveAs"]],
    ["Ctrl+O", ctrl("o"), ["open"]],
    ["Ctrl+Shift+D", ctrl("D", { shiftKey: true }), ["toggleTheme"]],
    ["Ctrl+K", ctrl("k"), ["toggleProbeSearch"]],
    ["Ctrl+Shift+K", ctrl("K", { shiftKey: true }), []],
    ["Ctrl+Alt+S", ctrl("s", { altKey: true }), []],
    ["S alone", { key: "s" }, []],
    ["Ctrl+D", ctrl("d"), []],
  ])("%s in a plain browser", (_name, key, expected) => {
    const { calls, prevented } = press(key, false);
    expect(calls).toEqual(expected);
    expect(prevented).toBe(expected.length > 0);
  });

  it.each<[string, Key, string[]]>([
    ["Ctrl+S", ctrl("s"), []],
    ["Ctrl+Shift+S", ctrl("S", { shiftKey: true }), []],
    ["Ctrl+O", ctrl("o"), []],
    ["Ctrl+Shift+D", ctrl("D", { shiftKey: true }), ["toggleTheme"]],
    ["Ctrl+K", ctrl("k"), ["toggleProbeSearch"]],
  ])("%s in the program leaves the File keys to the menu, untouched", (_name, key, expected) => {
    const { calls, prevented } = press(key, true);
    expect(calls).toEqual(expected);
    expect(prevented).toBe(expected.length > 0);
  });

  it.each([
    ["a text input", () => document.createElement("input"), []],
    ["a text area", () => document.createElement("textarea"), []],
    ["rich text", () => Object.assign(document.createElement("div"), { contentEditable: "true" }), ["toggleProbeSearch"]],
  ])("Ctrl+K typed in %s", (_name, make, expected) => {
    const field = make();
    document.body.append(field);
    expect(press(ctrl("k"), false, field).calls).toEqual(expected);
    field.remove();
  });
});
