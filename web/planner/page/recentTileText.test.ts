// @vitest-environment node
import { tileDetailLine, tileEditedLine, tileName } from "./recentTileText";

describe("recent tile texts", () => {
  it.each([
    ["one track, one chapter, one scene, 1234 words", { tracks: 1, chapters: 1, scenes: 1, words: 1234 }, "1 chapter  ·  1 scene  ·  1,234 words"],
    ["several of each", { tracks: 3, chapters: 2, scenes: 14, words: 52000 }, "3 tracks  ·  2 chapters  ·  14 scenes  ·  52,000 words"],
    ["tracks and words only", { tracks: 2, chapters: 0, scenes: 0, words: 7 }, "2 tracks  ·  7 words"],
    ["nothing that applies", { tracks: 1, chapters: 0, scenes: 0, words: 0 }, "Project"],
    ["no statistics read yet", undefined, "Project"],
  ])("%s", (_case, meta, line) => {
    expect(tileDetailLine(meta, "en-GB")).toBe(line);
  });

  it("shows the save date with numeric day, short month and year, and nothing for an unreadable one", () => {
    expect(tileEditedLine("2026-03-05T10:00:00.000Z", "en-GB")).toBe("Edited 5 Mar 2026");
    expect(tileEditedLine("", "en-GB")).toBeNull();
    expect(tileEditedLine("yesterday", "en-GB")).toBeNull();
  });

  it.each([
    ["Novel.qlrc", "Novel"],
    ["Novel.QLRC", "Novel"],
    ["Notes.qlrc.bak", "Notes.qlrc.bak"],
  ])("names %s as %s", (name, shown) => {
    expect(tileName(name)).toBe(shown);
  });
});
