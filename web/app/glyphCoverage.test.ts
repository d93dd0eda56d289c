// @vitest-environment node
// Every character beyond Latin text that the interface draws (its icons,
// arrows and symbols) must be in a font the machine has, or the web view
// draws an empty box in its place. The fonts are the ones setup installs.

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { relative } from "node:path";
import { sourceFiles, webDir } from "../test/sourceFiles";
import { describe, expect, it } from "vitest";



// Punctuation, dashes and quotes are in every text font; joiners and variation selectors draw nothing.
const drawnSymbol = (c: string) => c.codePointAt(0)! > 0x206f && !/[\u{fe00}-\u{fe0f}\u{200d}]/u.test(c);

/** The code point ranges the machine's fonts cover, as fontconfig lists them. */
function coveredRanges(): [number, number][] {
  const listed = execFileSync("fc-list", ["--format", "%{charset}\n"], { encoding: "utf8" });
  return listed.split(/\s+/).filter(Boolean).map((range) => {
    const [from, to = from] = range.split("-").map((hex) => parseInt(hex, 16));
    return [from, to];
  });
}

describe("the interface's symbols", () => {
  it("each have a font that draws them", () => {
    const where = new Map<string, string>();
    for (const file of sourceFiles(webDir)) {
      for (const c of readFileSync(file, "utf8")) if (drawnSymbol(c) && !where.has(c)) where.set(c, relative(webDir, file));
    }
    const ranges = coveredRanges();
    const hasFont = (c: string) => ranges.some(([from, to]) => c.codePointAt(0)! >= from && c.codePointAt(0)! <= to);
    const missing = [...where].filter(([c]) => !hasFont(c)).map(([c, file]) => `${c} U+${c.codePointAt(0)!.toString(16)} (${file})`);
    expect(missing).toEqual([]);
  });
});
