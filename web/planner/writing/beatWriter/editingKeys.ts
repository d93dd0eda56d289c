import { screenplayClassNames } from "../../text/noteMarkup";

// The writer's own keys: what a key-down in the editor asks for. The
// component performs the action; deciding it is kept pure so the whole table
// can be tested without an editor.

/** The cycle of script classes, starting with the plain paragraph. */
const screenplayClasses = ["", ...screenplayClassNames] as const;
export type ScreenplayClass = (typeof screenplayClasses)[number];

type BlockFormat = "p" | "h1" | "h2" | "h3";
type Alignment = "justifyLeft" | "justifyCenter" | "justifyRight";

export type EditingAction =
  | { kind: "emDash" }
  | { kind: "smartQuote" }
  | { kind: "toggleFind" }
  | { kind: "bookMode" }
  | { kind: "scriptMode" }
  | { kind: "align"; command: Alignment }
  | { kind: "block"; format: BlockFormat }
  | { kind: "scriptClass"; className: Exclude<ScreenplayClass, ""> }
  | { kind: "cycleClass"; step: 1 | -1 };

export interface EditingKey {
  key: string;
  /** The physical key, for digits and letters under Option on layouts that change the character. */
  code?: string;
  shiftKey: boolean;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

export interface EditingContext {
  scriptMode: boolean;
  smartQuotes: boolean;
  /** The selection is a caret whose previous character is a hyphen. */
  afterHyphen: boolean;
}

function digitOf(event: EditingKey): number | null {
  const fromCode = /^(?:Digit|Numpad)(\d)$/.exec(event.code ?? "");
  if (fromCode) return Number(fromCode[1]);
  if (/^\d$/.test(event.key)) return Number(event.key);
  // Shift turns the digit row into symbols on most layouts.
  const shifted = "!@#$%^".indexOf(event.key);
  return shifted >= 0 ? shifted + 1 : null;
}

function letterOf(event: EditingKey): string {
  const fromCode = /^Key([A-Z])$/.exec(event.code ?? "");
  return fromCode ? fromCode[1] : event.key.toUpperCase();
}

const alignments: Record<string, Alignment> = { L: "justifyLeft", E: "justifyCenter", R: "justifyRight" };
const blockFormats: Record<number, BlockFormat> = { 0: "p", 1: "h2", 2: "h3", 3: "h1" };

/** The action a key asks for, or null when the key keeps its ordinary meaning. */
export function editingAction(event: EditingKey, context: EditingContext): EditingAction | null {
  const command = event.metaKey || event.ctrlKey;
  const noModifier = !command && !event.altKey && !event.shiftKey;
  if (event.key === "-" && noModifier && context.afterHyphen) return { kind: "emDash" };
  if (event.key === '"' && !command && !event.altKey && context.smartQuotes) return { kind: "smartQuote" };
  if (command && !event.shiftKey && !event.altKey && letterOf(event) === "F") return { kind: "toggleFind" };
  if (event.altKey && event.shiftKey && !command) {
    const letter = letterOf(event);
    if (letter === "B") return { kind: "bookMode" };
    if (letter === "S") return { kind: "scriptMode" };
  }
  if (command && event.shiftKey && !event.altKey) {
    const align = alignments[letterOf(event)];
    if (align) return { kind: "align", command: align };
    const digit = digitOf(event);
    if (context.scriptMode && digit !== null && digit >= 1 && digit <= 6) {
      return { kind: "scriptClass", className: screenplayClassNames[digit - 1] };
    }
  }
  if (command && event.altKey && !event.shiftKey) {
    const digit = digitOf(event);
    if (digit !== null && blockFormats[digit]) return { kind: "block", format: blockFormats[digit] };
  }
  if (event.key === "Tab" && context.scriptMode && !command && !event.altKey) {
    return { kind: "cycleClass", step: event.shiftKey ? -1 : 1 };
  }
  return null;
}

/** The opening quote at the start of a block or after space, a bracket or a quote; else the closing one. */
export function smartQuoteFor(textBefore: string): "“" | "”" {
  return textBefore === "" || /[\s([{'‘’"“”]$/.test(textBefore) ? "“" : "”";
}

/** The class after (or before) the current one in the cycle; an unknown class counts as none. */
export function cycledClass(current: string, step: 1 | -1): ScreenplayClass {
  const at = Math.max(0, screenplayClasses.indexOf(current as ScreenplayClass));
  return screenplayClasses[(at + step + screenplayClasses.length) % screenplayClasses.length];
}

/** The class a direct key gives: setting the class the block already has clears it. */
export function toggledClass(current: string, wanted: ScreenplayClass): ScreenplayClass {
  return current === wanted ? "" : wanted;
}
