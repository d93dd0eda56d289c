// @vitest-environment node
import { editScenePurpose, isScenePurposeSet, readScenePurpose } from "./scenePurpose";

describe("scene purpose", () => {
  it("reads a missing or malformed record as all null", () => {
    const none = { goal: null, conflict: null, outcome: null };
    expect(readScenePurpose(null)).toEqual(none);
    expect(readScenePurpose("goal")).toEqual(none);
    expect(readScenePurpose({ goal: 4, conflict: ["x"] })).toEqual(none);
  });

  it("writes the whole record, storing an emptied field as null", () => {
    const stored = { goal: "Escape", conflict: "Guards", outcome: null };
    expect(editScenePurpose(stored, "conflict", "")).toEqual({ goal: "Escape", conflict: null, outcome: null });
    expect(editScenePurpose(undefined, "outcome", "Caught")).toEqual({ goal: null, conflict: null, outcome: "Caught" });
  });

  it.each([
    [null, false],
    [{ goal: null, conflict: null, outcome: null }, false],
    [{ goal: "", conflict: null, outcome: null }, false],
    [{ goal: null, conflict: null, outcome: "Lost" }, true],
  ])("counts %j as set: %j", (stored, set) => {
    expect(isScenePurposeSet(stored)).toBe(set);
  });
});
