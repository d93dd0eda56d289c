// @vitest-environment node
import { fillChapterColors } from "./chapterColors";
import { actNamesOf, actOfSlot, defaultActLabels, firstTitledTrackIndex, remapIndexKeys } from "./boardIndexes";
import { adaptColorForDark, characterColor, isDarkColor, isLightColor, parseColorLabel } from "./colors";
import { chapterPalette, characterPalette, tensionCurveY } from "./palettes";
import {
  cognitiveLoadScore,
  describeStage,
  escapeAmpLt,
  escapeXmlAttr,
  escapeXmlText,
  firstName,
  formatCount,
  formatReadingTime,
  hashString36,
  jsonText,
} from "./textFormat";
import { smoothPath } from "./wavePath";

describe("remapIndexKeys", () => {
  const deleteSlot3 = (i: number) => (i < 3 ? i : i === 3 ? null : i - 1);

  it("moves keys through the mapping and drops removed ones", () => {
    expect(remapIndexKeys({ 2: "a", 5: "b" }, deleteSlot3)).toEqual({ 2: "a", 4: "b" });
    expect(remapIndexKeys({ 3: "a" }, deleteSlot3)).toBeUndefined();
    expect(remapIndexKeys(undefined, deleteSlot3)).toBeUndefined();
  });

  it("accepts an array mapping; missing and negative entries drop, a later key wins a collision", () => {
    expect(remapIndexKeys({ 0: "a", 1: "b", 2: "c", 10: "d" }, [1, 1, -1])).toEqual({ 1: "b" });
  });
});

describe("colour labels and brightness", () => {
  it.each([
    ["#22c55e", { hex: "#22c55e", mode: "accent" }],
    ["fill:#0f172a", { hex: "#0f172a", mode: "fill" }],
    ["accent:#ec4899", { hex: "#ec4899", mode: "accent" }],
    ["", null],
    [null, null],
  ])("parseColorLabel(%j)", (label, parsed) => {
    expect(parseColorLabel(label)).toEqual(parsed);
  });

  // Grey #8c8c8c has brightness exactly 140, #9b9b9b exactly 155.
  it.each([
    ["#f1f5f9", true, false],
    ["#0f172a", false, true],
    ["#8c8c8c", false, true],
    ["#8d8d8d", true, true],
    ["#9b9b9b", true, false],
    ["#9a9a9a", true, true],
    ["#zzzzzz", false, false],
  ])("%s: light %s, dark %s", (color, light, dark) => {
    expect(isLightColor(color)).toBe(light);
    expect(isDarkColor(color)).toBe(dark);
  });

  it("counts a value that is not text as dark", () => {
    expect(isDarkColor(undefined)).toBe(true);
    expect(isDarkColor(42)).toBe(true);
  });

  it("turns black white only on the dark theme", () => {
    expect(adaptColorForDark("#000000", true)).toBe("#ffffff");
    expect(adaptColorForDark("#000000", false)).toBe("#000000");
    expect(adaptColorForDark("#6366f1", true)).toBe("#6366f1");
  });
});

describe("characterColor", () => {
  it("picks the palette by the name's hash", () => {
    expect(characterColor("Anna")).toBe(characterPalette[16]);
    expect(characterColor("Anna")).toBe("#8898aa");
    expect(characterColor("Dorothy")).toBe("#7055a0");
  });

  it("uses the project's colour whenever the map names the character", () => {
    expect(characterColor("Anna", { Anna: "#123456" })).toBe("#123456");
    expect(characterColor("Anna", { Bob: "#123456" })).toBe("#8898aa");
  });

  it("does not reduce the hash of a long name", () => {
    const name = "Bartholomew Fitzwilliam-Montgomery the Third of Lower Wessex";
    let h = 0;
    for (const c of name) h = c.charCodeAt(0) + ((h | 0) << 5) - h;
    expect(characterColor(name)).toBe(characterPalette[Math.abs(h) % 24]);
  });
});

describe("smoothPath", () => {
  it.each([
    [[], ""],
    [[{ x: 0, y: 16 }], ""],
    [[{ x: 0, y: 16 }, { x: 200, y: 96 }], "M 0 16 C 90 16 110 96 200 96"],
    [[{ x: 0, y: 12.5 }, { x: 10, y: 56 }, { x: 30, y: 16 }], "M 0 12.5 C 4.5 12.5 5.5 56 10 56 C 19 56 21 16 30 16"],
  ])("%j", (points, path) => {
    expect(smoothPath(points)).toBe(path);
  });
});

describe("hashString36", () => {
  it.each([
    ["abc", "375fut"],
    ["", "45h"],
  ])("%j gives %s", (text, hash) => {
    expect(hashString36(text)).toBe(hash);
  });

  it("hashes the two code units of a character outside the basic plane", () => {
    expect(hashString36("😀")).toBe(hashString36("\ud83d\ude00"));
    expect(hashString36("😀")).not.toBe(hashString36("\ud83d"));
  });
});

describe("text helpers", () => {
  it("escapes ampersands first", () => {
    expect(escapeXmlAttr('a & <b> "c"')).toBe("a &amp; &lt;b&gt; &quot;c&quot;");
    expect(escapeXmlText('&lt; "q"')).toBe('&amp;lt; "q"');
    expect(escapeXmlAttr("a\u0001b\tc\uFFFE\uD83D\uDE00\uD800")).toBe("ab\tc\uD83D\uDE00");
    expect(escapeAmpLt("<a> & b")).toBe("&lt;a> &amp; b");
    expect(escapeAmpLt(undefined)).toBe("");
  });

  it.each([
    [0, "<1 min"],
    [124, "<1 min"],
    [125, "1 min"],
    [14_874, "59 min"],
    [14_875, "1h 00m"],
    [31_250, "2h 05m"],
  ])("formatReadingTime(%i) is %s", (words, text) => {
    expect(formatReadingTime(words)).toBe(text);
  });

  it("groups counts", () => {
    expect(formatCount(1234)).toBe((1234).toLocaleString());
  });

  it.each([
    ["done", "Done", true],
    ["draft3", "Draft 3", false],
    ["draft", "Draft 1", false],
    ["revising", "Revising", false],
    ["progress", "In progress", false],
    ["toString", "Not started", false],
    [null, "Not started", false],
  ])("describeStage(%j)", (key, label, done) => {
    expect(describeStage(key)).toEqual({ label, done });
  });

  it("scores loads, takes first names and writes JSON", () => {
    expect([cognitiveLoadScore("High"), cognitiveLoadScore("Medium"), cognitiveLoadScore("Low"), cognitiveLoadScore(null)]).toEqual([3, 2, 1, 0]);
    expect(firstName("  Mary   Ann Evans ")).toBe("Mary");
    expect(jsonText({ a: [1, null] })).toBe('{"a":[1,null]}');
    expect(jsonText(undefined)).toBe("null");
  });

  it("maps tension to the wave", () => {
    expect([1, 2, 3, 4, 5, null].map(tensionCurveY)).toEqual([96, 96, 56, 16, 16, 56]);
  });
});

describe("tracks and acts", () => {
  it.each([
    [[], null],
    [[null, null], null],
    [["Track 1", null], 0],
    [[null, "Track 1"], 1],
    [["Orphan Scenes", null, "Main"], 1],
    [["Orphan Scenes"], null],
  ])("firstTitledTrackIndex(%j) is %j", (titles, index) => {
    expect(firstTitledTrackIndex(titles)).toBe(index);
  });

  it.each([
    [1, undefined, ["Story"]],
    [0, undefined, ["Story"]],
    [2, undefined, ["Beginning", "End"]],
    [3, undefined, ["Beginning", "Middle", "End"]],
    [3, ["A", "B", "C"], ["A", "B", "C"]],
    [4, ["A", "B", "C"], ["Act I", "Act II", "Act III", "Act IV"]],
    [10, null, ["Act I", "Act II", "Act III", "Act IV", "Act V", "Act VI", "Act VII", "Act VIII", "Act 9", "Act 10"]],
  ])("defaultActLabels(%i, %j)", (count, labels, expected) => {
    expect(defaultActLabels(count, labels)).toEqual(expected);
  });

  it.each([
    ["four markers and no labels", [2, 4, 6, 8], null, ["Act I", "Act II", "Act III", "Act IV", "Act V"]],
    ["two markers and three labels", [4, 8], ["Setup", "Turn", "Fall"], ["Setup", "Turn", "Fall"]],
    ["two markers and a blank label", [4, 8], ["Setup", "", "Fall"], ["Setup", "Part 2", "Fall"]],
    ["no markers", [], null, ["Story"]],
  ])("names the acts of %s", (_case, markers, labels, expected) => {
    expect(actNamesOf(markers, labels)).toEqual(expected);
  });

  // Each marker is the slot where the next act begins: a board of one scene
  // has its markers at 0 and 1, a board of two at 1 and 1.
  it.each([
    ["three acts of twelve", [4, 8], [0, 3, 4, 7, 8, 11], [0, 0, 1, 1, 2, 2]],
    ["one scene, markers at 0 and 1", [0, 1], [0, 1], [1, 2]],
    ["two scenes, both markers at 1", [1, 1], [0, 1], [0, 2]],
    ["markers past the last scene", [5, 9], [0, 3], [0, 0]],
  ])("places the slots of %s", (_case, markers, slots, acts) => {
    expect(slots.map((slot) => actOfSlot(markers, slot))).toEqual(acts);
  });

  it("starts chapters and markers with indigo", () => {
    expect(chapterPalette[0]).toBe("#6366f1");
  });
});

describe("fillChapterColors", () => {
  it("gives chapters without a # colour the first unused palette colour, in chapter order then tag order", () => {
    const filled = fillChapterColors({ One: "#6366f1", Two: "red" }, ["Two", "One"], [null, "Three", "Two"]);
    expect(filled).toEqual({ One: "#6366f1", Two: "#0ea5e9", Three: "#10b981" });
  });

  it("falls back to the colour at the chapter's position once the palette is used up", () => {
    const used = Object.fromEntries(chapterPalette.map((c, i) => [`C${i}`, c]));
    const order = [...Object.keys(used), "New"];
    expect(fillChapterColors(used, order, []).New).toBe(chapterPalette[9 % 9]);
  });

  it("returns the same map when every chapter has a colour", () => {
    const map = { One: "#000000" };
    expect(fillChapterColors(map, ["One"], ["One"])).toBe(map);
  });
});
