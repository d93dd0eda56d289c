// @vitest-environment node
// Every colour utility class the interface's source names must be a colour
// of the theme (the utility palette or the program's own tokens): the style
// sheet has no rule for any other, so an element that names one is drawn
// with no colour at all, a popup with no background.

import { readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { sourceFiles, webDir } from "../test/sourceFiles";
import { describe, expect, it } from "vitest";


const themeColours = (() => {
  const sheets = [join(webDir, "node_modules/tailwindcss/theme.css"), join(webDir, "app/styles.css")].map((file) => readFileSync(file, "utf8"));
  const names = sheets.flatMap((css) => [...css.matchAll(/--color-([a-z0-9-]+)\s*:/g)].map((m) => m[1]));
  return new Set([...names, "transparent", "current", "inherit"]);
})();

// Values of the colour utilities' prefixes that are no colour (sizes, styles,
// widths, sides, CSS property names and values written as text).
const notColour: Record<string, RegExp> = {
  text: /^(xs|sm|base|lg|\d?xl|left|center|right|justify|start|end|wrap|nowrap|balance|pretty|ellipsis|clip|shadow|align|decoration|indent|transform|anchor)\b/,
  bg: /^(fixed|local|scroll|clip|origin|no-repeat|repeat|auto|cover|contain|center|top|bottom|left|right|none|gradient|linear|radial|conic|blend)\b/,
  border: /^(solid|dashed|dotted|double|hidden|none|collapse|separate|spacing|box|\d|x|y|t|r|b|l|s|e)\b/,
  ring: /^(\d|inset)\b/,
  "ring-offset": /^\d/,
  outline: /^(none|hidden|dashed|dotted|double|solid|\d|offset)\b/,
  divide: /^(x|y|solid|dashed|dotted|double|none|reverse)\b/,
  from: /^\d/,
  via: /^\d/,
  to: /^\d/,
  fill: /^(none|\d)\b/,
  stroke: /^(none|\d)\b/,
  shadow: /^(2xs|xs|sm|md|lg|\d?xl|inner|none)\b/,
  "drop-shadow": /^(xs|sm|md|lg|\d?xl|none)\b/,
  "inset-shadow": /^(2xs|xs|sm|none)\b/,
  "inset-ring": /^\d/,
  decoration: /^(solid|double|dotted|dashed|wavy|\d|auto|from-font|clone|slice)\b/,
  accent: /^auto\b/,
};
const colourUtility =
  /^(bg|text|border(?:-[xytrblse])?|ring-offset|ring|outline|divide|from|via|to|fill|stroke|accent|caret|decoration|placeholder|shadow|drop-shadow|inset-shadow|inset-ring)-([a-z0-9][a-z0-9-]*?)(?:\/(?:\d+|\[[^\]]+\]))?$/;
// A text literal that reads as a list of classes, not a sentence.
const classList = /^[\w!\[\]&>:*().=/%#,'-]+(?:\s+[\w!\[\]&>:*().=/%#,'-]+)*$/;

/** The colour utilities of `source` (its text literals that list classes) that name no colour of the theme. */
function unknownColourClasses(source: string): string[] {
  const unknown: string[] = [];
  for (const m of source.matchAll(/"([^"\\\n]*)"|'([^'\\\n]*)'|`([^`]*)`/g)) {
    const literal = (m[1] ?? m[2] ?? m[3]).replace(/\$\{[^}]*\}/g, " ").trim();
    if (!literal || !classList.test(literal) || /[.,](\s|$)/.test(literal)) continue;
    for (const token of literal.split(/\s+/)) {
      const utility = token.replace(/^!|!$/g, "").split(/:(?![^[]*\])/).pop()!.replace(/^-/, "");
      const found = colourUtility.exec(utility);
      if (!found) continue;
      const [, prefix, value] = found;
      if (notColour[prefix.startsWith("border") ? "border" : prefix]?.test(value) || themeColours.has(value)) continue;
      unknown.push(utility);
    }
  }
  return unknown;
}


describe("colour classes", () => {
  it.each([
    ["a theme token", 'className="bg-card-bg text-muted border-card-border"', []],
    ["palette colours with variants and opacity", "`hover:bg-slate-500/20 ${x} dark:text-amber-300 !ring-indigo-400`", []],
    ["sizes, widths and styles", '"text-sm border-2 border-dashed ring-offset-1 shadow-lg bg-cover"', []],
    ["a colour the theme lacks", 'className="rounded bg-card text-foreground"', ["bg-card"]],
    ["a token named wrongly, behind a variant", '"hover:text-text border-x-navy"', ["text-text"]],
    ["a sentence", '"Drop research, to-do items, or reminders."', []],
  ])("%s", (_, source, unknown) => expect(unknownColourClasses(source)).toEqual(unknown));

  it("are all colours of the theme, in every file of the interface", () => {
    const unknown = sourceFiles(webDir).flatMap((file) => unknownColourClasses(readFileSync(file, "utf8")).map((name) => `${relative(webDir, file)}: ${name}`));
    expect(unknown).toEqual([]);
  });
});
