// @vitest-environment node
import { mapLegacyStage, readCardMode, shownStage, stageForMode } from "./writingStages";

describe("writing stages", () => {
  it.each([
    ["progress", "wip"],
    ["draft", "draft1"],
    ["revising", "draft2"],
    ["draft3", "draft3"],
    ["someday", "someday"],
    ["", null],
    [null, null],
    [undefined, null],
    // Not a legacy key, even though it names an object property.
    ["toString", "toString"],
  ])("maps stored %j to %j", (stored, current) => {
    expect(mapLegacyStage(stored)).toBe(current);
  });

  it("shows legacy stages by their current label and unknown keys as no stage", () => {
    expect(shownStage("revising", "writing")?.label).toBe("Draft 2");
    expect(shownStage("done", null)?.glyph).toBe("✓");
    expect(shownStage("someday", "writing")).toBeNull();
    expect(shownStage(null, "writing")).toBeNull();
  });

  it("shows Research on a research card whatever its stored stage", () => {
    expect(shownStage("done", "research")).toMatchObject({ label: "Research", short: "Res", color: "#b61010" });
    expect(shownStage(null, "research")?.label).toBe("Research");
  });

  it.each([
    ["research", "research"],
    ["writing", "writing"],
    [null, "writing"],
    ["Research", "writing"],
    [1, "writing"],
  ])("reads mode %j as %j", (stored, mode) => {
    expect(readCardMode(stored)).toBe(mode);
  });

  it("clears the stage when a card becomes a research card", () => {
    expect(stageForMode("research", "draft1")).toBeNull();
    expect(stageForMode("writing", "draft1")).toBe("draft1");
  });
});
