// @vitest-environment node
import { sameCardProps, sameData } from "./sceneCardEquality";

describe("card memo test", () => {
  const photo = { dataUrl: "data:image/jpeg;base64,AAAA", cropX: 0, cropY: 0, scale: 1, subtitle: null };

  it("ignores a changed callback but not a callback that appears or goes", () => {
    expect(sameCardProps({ title: "A", onTitleChange: () => 1 }, { title: "A", onTitleChange: () => 2 })).toBe(true);
    expect(sameCardProps({ title: "A", onSynopsisChange: () => 1 }, { title: "A" })).toBe(false);
  });

  it.each<[string, object, object, boolean]>([
    ["equal copies of a list", { chars: ["Ann", "Bo"] }, { chars: ["Ann", "Bo"] }, true],
    ["a reordered list", { chars: ["Ann", "Bo"] }, { chars: ["Bo", "Ann"] }, false],
    ["an equal copy of a record", { purpose: { goal: "x", conflict: null } }, { purpose: { goal: "x", conflict: null } }, true],
    ["a changed field", { purpose: { goal: "x" } }, { purpose: { goal: "y" } }, false],
    ["a changed number", { stackCount: 1 }, { stackCount: 2 }, false],
    ["null against an empty list", { chars: null }, { chars: [] }, false],
    ["an equal photo copy", { slotPhoto: photo }, { slotPhoto: { ...photo } }, true],
    ["a moved photo", { slotPhoto: photo }, { slotPhoto: { ...photo, cropX: 4 } }, false],
    ["a photo removed", { slotPhoto: photo }, { slotPhoto: null }, false],
  ])("%s: same is %j", (_label, a, b, same) => {
    expect(sameCardProps(a, b)).toBe(same);
  });

  it("compares a photo without serialising its picture", () => {
    const spy = vi.spyOn(JSON, "stringify");
    const big = "data:image/jpeg;base64," + "A".repeat(100_000);
    expect(sameCardProps({ slotPhoto: { ...photo, dataUrl: big } }, { slotPhoto: { ...photo, dataUrl: big } })).toBe(true);
    expect(sameCardProps({ charPhotos: { Ann: big } }, { charPhotos: { Ann: big } })).toBe(true);
    expect(spy).not.toHaveBeenCalled();
    spy.mockRestore();
  });

  it("takes the same arc records in the same order, or equal copies, as unchanged", () => {
    const q = { id: "q1", text: "Who?" };
    expect(sameCardProps({ storyQuestions: [q] }, { storyQuestions: [q] })).toBe(true);
    expect(sameCardProps({ storyQuestions: [q] }, { storyQuestions: [{ ...q }] })).toBe(true);
    expect(sameCardProps({ storyQuestions: [q] }, { storyQuestions: [{ ...q, text: "Why?" }] })).toBe(false);
  });

  it("treats absent and undefined fields alike", () => {
    expect(sameData({ a: 1, b: undefined }, { a: 1 })).toBe(true);
  });
});
