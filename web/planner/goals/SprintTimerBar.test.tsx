import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { initialSprintState, type SprintState } from "./sprintTimer";
import { SprintTimerBar } from "./SprintTimerBar";
import type { SprintCtx } from "./useSprintTimer";

function ctx(state: Partial<SprintState> = {}): SprintCtx {
  const actions = Object.fromEntries(
    ["setMode", "setWorkMin", "setBreakMin", "setLocked", "setGoalWords", "setChainTotal", "setCheckinWords",
      "setWordCountBaseline", "start", "pauseResume", "stop", "abandon", "submitCheckin", "skipCheckin", "setOpen"].map((n) => [n, vi.fn()]),
  );
  return { ...initialSprintState(), open: true, avgWpm: null, ...actions, ...state } as unknown as SprintCtx;
}

const bar = (c: SprintCtx, words = 0) => render(<SprintTimerBar ctx={c} onClose={vi.fn()} wordsInSprint={words} />);

describe("the sprint bar", () => {
  it.each([
    ["work, unlocked", { phase: "work", locked: false }, ["Abandon"], ["End"]],
    ["work, locked", { phase: "work", locked: true }, [], ["Abandon", "End"]],
    ["break, locked", { phase: "break", locked: true }, ["End"], ["Abandon"]],
  ] as const)("during %s offers the right stop button", (_, state, shown, hidden) => {
    bar(ctx(state));
    for (const label of shown) expect(screen.queryByRole("button", { name: label })).not.toBeNull();
    for (const label of hidden) expect(screen.queryByRole("button", { name: label })).toBeNull();
    expect(screen.getByRole("button", { name: "⏸ Pause" })).toBeTruthy();
  });

  it("lists the presets with their minutes and disables them while running", () => {
    bar(ctx({ phase: "work" }));
    expect(screen.getByRole("button", { name: "Blitz 10m" })).toHaveProperty("disabled", true);
    expect(screen.getByRole("button", { name: "Custom" })).toBeTruthy();
    expect(screen.getByText("25m work · 5m break")).toBeTruthy();
  });

  it("shows the sprint's words against the goal, green once reached", () => {
    bar(ctx({ phase: "work", goalWords: 500 }), 500);
    const progress = screen.getByText("500/500");
    expect(progress.getAttribute("style")).toContain("rgb(68, 207, 108)");
  });

  it("submits the check-in on Enter", () => {
    const c = ctx({ phase: "checkin", checkinWords: "312" });
    bar(c);
    expect(screen.getByText("Sprint complete — log your words ↓")).toBeTruthy();
    fireEvent.keyDown(screen.getByPlaceholderText("e.g. 312"), { key: "Enter" });
    expect(c.submitCheckin).toHaveBeenCalled();
  });

  it("shows the session line with streak, words, rate and chain", () => {
    bar(
      ctx({
        phase: "work",
        streak: 2,
        wordsToday: 1200,
        chainTotal: 3,
        chainDone: 1,
        sprintLog: [
          { num: 1, mode: "Standard", workSec: 1500, words: 600, wpm: 24 },
          { num: 2, mode: "Standard", workSec: 1500, words: 600, wpm: 24 },
        ],
        ...{ avgWpm: 24 },
      } as Partial<SprintState>),
    );
    for (const text of ["🔥 2 streak", `${(1200).toLocaleString()} words today`, "avg 24 wpm", "2 sprints this session", "Sprint 2 of 3"]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
  });
});
