// Key combinations as the shortcuts editor reads, compares and shows them.
// A recorded combination is written the way the shell binds it on this
// platform: "CmdOrCtrl" is the Command key on macOS and Control elsewhere,
// and the key is named from the physical key, so Shift or Alt changing the
// character ("!" for Shift+1) never changes the name.

import type { KeyPlatform } from "../text/keyHints";
import keyNames from "./shortcutKeyNames.json";

export type KeyReading =
  | { kind: "continue" }
  | { kind: "cancel" }
  | { kind: "refused"; error: string }
  | { kind: "combination"; text: string };

export const unusableKeyError = "This key cannot be used in a shortcut";

export type KeyPress = Pick<KeyboardEvent, "key" | "code" | "metaKey" | "ctrlKey" | "shiftKey" | "altKey">;

const modifierKeys = new Set(["Meta", "Shift", "Alt", "Control", "Fn", "CapsLock", "NumLock", "ScrollLock", "OS", "Super", "Hyper", "AltGraph"]);

const characterNames: Readonly<Record<string, string>> = {
  "/": "Slash", ",": "Comma", ".": "Period", ";": "Semicolon", "'": "Quote", "[": "BracketLeft", "]": "BracketRight",
  "\\": "Backslash", "-": "Minus", "=": "Equal", "`": "Backquote", " ": "Space",
};

// Physical keys whose name is the same whatever Shift or Alt make of the character.
const codeNames: Readonly<Record<string, string>> = {
  Slash: "Slash", Comma: "Comma", Period: "Period", Semicolon: "Semicolon", Quote: "Quote", BracketLeft: "BracketLeft",
  BracketRight: "BracketRight", Backslash: "Backslash", Minus: "Minus", Equal: "Equal", Backquote: "Backquote", Space: "Space",
};

// The named keys the menu can bind, with the browser's spellings of the arrows.
const namedKeys = new Set(keyNames.named);

const printableNames = new Set(Object.values(characterNames));

function keyName(press: KeyPress): string {
  const letter = /^Key([A-Z])$/.exec(press.code);
  if (letter) return letter[1];
  const digit = /^Digit([0-9])$/.exec(press.code);
  if (digit) return digit[1];
  if (Object.hasOwn(codeNames, press.code)) return codeNames[press.code];
  if (press.key.length === 1) return characterNames[press.key] ?? press.key.toUpperCase();
  return press.key;
}

const isBindable = (name: string) => /^[A-Z0-9]$/.test(name) || /^F([1-9]|1[0-9]|2[0-4])$/.test(name) || namedKeys.has(name);
const isPrintable = (name: string) => /^[A-Z0-9]$/.test(name) || printableNames.has(name);

/** What one key press does while a shortcut is being recorded. */
export function readKeyPress(press: KeyPress, platform: KeyPlatform): KeyReading {
  if (press.key === "Escape") return { kind: "cancel" };
  if (modifierKeys.has(press.key)) return { kind: "continue" };
  const primary = platform === "mac" ? press.metaKey : press.ctrlKey;
  const control = platform === "mac" && press.ctrlKey && !press.metaKey;
  if (!primary && !control && !press.altKey && !press.shiftKey) return { kind: "continue" };
  const name = keyName(press);
  // Shift alone with a character key would take that capital from every text field.
  if (!primary && !control && !press.altKey && isPrintable(name)) return { kind: "continue" };
  if (!isBindable(name)) return { kind: "refused", error: unusableKeyError };
  const parts = [primary && "CmdOrCtrl", press.shiftKey && "Shift", press.altKey && "Alt", control && "Ctrl", name];
  return { kind: "combination", text: parts.filter(Boolean).join("+") };
}

const keyAliases: Readonly<Record<string, string>> = {
  ARROWUP: "UP", ARROWDOWN: "DOWN", ARROWLEFT: "LEFT", ARROWRIGHT: "RIGHT", RETURN: "ENTER", ESC: "ESCAPE", DEL: "DELETE",
};

/** One reading of an accelerator text for comparing: its modifiers as the platform binds them and its key. */
export function combinationKey(text: string, platform: KeyPlatform): string {
  const parts = text.split("+");
  const key = parts.pop()!.toUpperCase();
  const modifiers = new Set<string>();
  for (const part of parts.map((p) => p.toLowerCase())) {
    if (part === "cmdorctrl" || part === "commandorcontrol") modifiers.add("primary");
    else if (part === "ctrl" || part === "control") modifiers.add(platform === "mac" ? "control" : "primary");
    else if (part === "cmd" || part === "command" || part === "meta" || part === "super") modifiers.add(platform === "mac" ? "primary" : "super");
    else if (part === "alt" || part === "option") modifiers.add("alt");
    else modifiers.add(part);
  }
  return [...[...modifiers].sort(), keyAliases[key] ?? key].join("+");
}

const symbols: Readonly<Record<string, string>> = {
  command: "⌘", meta: "⌘", shift: "⇧", alt: "⌥", ctrl: "⌃", control: "⌃", comma: ",", period: ".", slash: "/",
};

// Off the Mac the keys are written as the menus write them: words joined with "+".
const names: Readonly<Record<string, string>> = {
  cmdorctrl: "Ctrl", commandorcontrol: "Ctrl", ctrl: "Ctrl", control: "Ctrl", shift: "Shift", alt: "Alt", option: "Alt",
  command: "Super", cmd: "Super", meta: "Super", super: "Super", comma: ",", period: ".", slash: "/",
};

const menuKeyName = (part: string) => (part.length === 1 ? part.toUpperCase() : part[0].toUpperCase() + part.slice(1));

/** The accelerator as the shortcut button shows it, "—" when unset: the Mac's symbols there, the menus' "Ctrl+Shift+K" elsewhere. */
export function acceleratorSymbols(text: string | null, platform: KeyPlatform): string {
  if (!text) return "—";
  const parts = text.split("+");
  if (platform !== "mac") return parts.map((part) => names[part.toLowerCase()] ?? menuKeyName(part)).join("+");
  return parts
    .map((part) => {
      const lower = part.toLowerCase();
      if (lower === "cmdorctrl") return "⌘";
      return symbols[lower] ?? part.toUpperCase();
    })
    .join("");
}
