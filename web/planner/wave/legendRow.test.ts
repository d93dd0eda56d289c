import { describe, expect, it } from "vitest";
import type { TrackGroup } from "../board/tracks";
import { pacingCounts, steppedTrack, switcherTitle, undoHint } from "./legendRow";

const track = (chapterIdx: number | null, title: string | null): TrackGroup => ({ chapterIdx, title, slotIndices: [], isCollapsed: false });

describe("track switcher", () => {
  // Board order: an untitled lead-in, then A, B, C; drawn as C, A, B.
  const groups = [track(null, null), track(1, "A"), track(3, "B"), track(5, "C")];
  const ordered = [groups[0], groups[3], groups[1], groups[2]];

  it.each([
    { from: null, step: 1, to: 3, why: "from All Tracks, next goes to the first drawn titled track" },
    { from: null, step: -1, to: 2, why: "from All Tracks, previous goes to the last drawn" },
    { from: 3, step: 1, to: 1, why: "steps in drawing order, not board order" },
    { from: 2, step: 1, to: 3, why: "wraps round after the last" },
    { from: 3, step: -1, to: 2, why: "wraps round before the first" },
    { from: 0, step: 1, to: 3, why: "an untitled active track counts as none" },
  ] as const)("$why", ({ from, step, to }) => {
    expect(steppedTrack(groups, ordered, from, step)).toBe(to);
  });

  it("keeps the active track when no track is titled", () => {
    const untitled = [track(null, null)];
    expect(steppedTrack(untitled, untitled, 0, 1)).toBe(0);
  });

  it.each([
    { active: null, text: "All Tracks" },
    { active: 1, text: "A" },
    { active: 4, text: "All Tracks" },
  ])("names track $active as $text", ({ active, text }) => {
    expect(switcherTitle(groups, active)).toBe(text);
  });

  it("calls a track titled with an empty text Track", () => {
    expect(switcherTitle([track(0, "")], 0)).toBe("Track");
  });
});

describe("pacing counts", () => {
  it("counts cards by pacing and skips empty slots", () => {
    const slots = [
      { pacingDelta: "Acceleration" },
      null,
      { pacingDelta: "Static" },
      { pacingDelta: "Acceleration" },
      { pacingDelta: "Deceleration" },
      {},
    ];
    expect(pacingCounts(slots)).toEqual({ acceleration: 2, steady: 1, deceleration: 1, cards: 5 });
  });
});

describe("undo hint", () => {
  it.each([
    { steps: 0, platform: "other", text: null },
    { steps: 1, platform: "other", text: "Ctrl+Z to undo" },
    { steps: 3, platform: "other", text: "Ctrl+Z to undo (3)" },
    { steps: 2, platform: "mac", text: "⌘Z to undo (2)" },
  ] as const)("$steps steps on $platform", ({ steps, platform, text }) => {
    expect(undoHint(steps, platform)).toBe(text);
  });
});
