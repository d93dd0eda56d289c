// @vitest-environment node
import { revisionAge, snapshotMeta } from "./savedStates";

describe("a snapshot's line", () => {
  const createdAt = new Date(2025, 2, 3, 9, 5).getTime();
  it.each([
    { name: "one board with one scene", totalScenes: 1, plannerNames: ["Main"], text: "3 Mar 2025 · 09:05 · 1 scene" },
    { name: "three boards", totalScenes: 12, plannerNames: ["A", "B", "C"], text: "3 Mar 2025 · 09:05 · 12 scenes · 3 threads" },
  ])("$name", ({ totalScenes, plannerNames, text }) => {
    expect(snapshotMeta({ createdAt, totalScenes, plannerNames })).toBe(text);
  });
});

describe("a history entry's age", () => {
  const now = new Date(2025, 2, 3, 12, 0).getTime();
  it.each([
    { age: 59_000, text: "Just now" },
    { age: 61_000, text: "1m ago" },
    { age: 59 * 60_000 + 59_000, text: "59m ago" },
    { age: 60 * 60_000, text: "1h ago" },
    { age: 25 * 3_600_000, text: "Mar 2" },
    { age: -3_600_000, text: "Just now" },
  ])("$age ms ago reads $text", ({ age, text }) => {
    expect(revisionAge(now - age, now, "en-US")).toBe(text);
  });
});
