// @vitest-environment node
import { chapterColor, isNewChapterName, matchingChapters, selectChapter } from "./chapterChoice";

describe("chapter choice", () => {
  const names = ["Arrival", "The Storm", "Aftermath"];

  it("colours a chapter by its own colour, else by its position in the palette", () => {
    expect(chapterColor("The Storm", names, { "The Storm": "#123456" })).toBe("#123456");
    expect(chapterColor("The Storm", names, {})).toBe("#0ea5e9");
    expect(chapterColor("The Storm", names, { "The Storm": "red;background:url(x)" })).toBe("#0ea5e9");
    const many = Array.from({ length: 10 }, (_, n) => `C${n}`);
    expect(chapterColor("C9", many, null)).toBe("#6366f1");
  });

  it("offers the names containing the typed text in any case, and create only for a new name", () => {
    expect(matchingChapters(names, "a")).toEqual(["Arrival", "Aftermath"]);
    expect(matchingChapters(names, " STORM ")).toEqual(["The Storm"]);
    expect(isNewChapterName(names, "The Storm")).toBe(false);
    expect(isNewChapterName(names, "  ")).toBe(false);
    expect(isNewChapterName(names, "Epilogue")).toBe(true);
  });

  it.each([
    ["a chapter used elsewhere", "Arrival", "Aftermath", "conflict"],
    ["the card's own chapter", "Arrival", "Arrival", "applied"],
    ["an unused chapter", "Epilogue", null, "applied"],
  ])("choosing %s", (_label, name, current, outcome) => {
    const applied: string[] = [];
    const conflicts: string[] = [];
    selectChapter(name, current, () => ["Arrival"], (n) => applied.push(n), (n, apply) => {
      conflicts.push(n);
      expect(apply).toBeTypeOf("function");
    });
    expect(outcome === "conflict" ? conflicts : applied).toEqual([name]);
    expect(outcome === "conflict" ? applied : conflicts).toEqual([]);
  });

  it("reads the names in use when the choice is made", () => {
    let used = ["Arrival"];
    const getter = () => used;
    used = ["Arrival", "Epilogue"];
    const conflicts: string[] = [];
    selectChapter("Epilogue", null, getter, () => {}, (n) => conflicts.push(n));
    expect(conflicts).toEqual(["Epilogue"]);
  });
});
