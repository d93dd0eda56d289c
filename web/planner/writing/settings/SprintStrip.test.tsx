import { fireEvent, render, screen } from "@testing-library/react";
import { SprintStrip, type SprintStripCtx } from "./SprintStrip";

const ctx = (state: Partial<SprintStripCtx> = {}): SprintStripCtx => ({
  phase: "idle",
  paused: false,
  secondsLeft: 0,
  goalWords: null,
  start: vi.fn(),
  pauseResume: vi.fn(),
  stop: vi.fn(),
  ...state,
});

describe("the sprint strip", () => {
  it("starts a sprint when idle and shows the note's words", () => {
    const idle = ctx();
    render(<SprintStrip ctx={idle} sprintWords={0} wordLabel="12 words" research={false} />);
    fireEvent.click(screen.getByRole("button", { name: "Start Sprint" }));
    expect(idle.start).toHaveBeenCalled();
    expect(screen.getByText("12 words in note")).toBeTruthy();
  });

  it.each([
    ["a running sprint", { phase: "work" as const }, "Sprint", "Pause"],
    ["a paused one", { phase: "work" as const, paused: true }, "Paused", "Resume"],
    ["a break", { phase: "break" as const }, "Break", "Pause"],
    ["a check-in", { phase: "checkin" as const }, "Check-in", "Pause"],
  ])("%s shows its phase, the time left and the goal", (_case, state, label, toggle) => {
    render(<SprintStrip ctx={ctx({ ...state, secondsLeft: 125, goalWords: 200 })} sprintWords={50} wordLabel="1 word" research={false} />);
    expect(screen.getByText(label)).toBeTruthy();
    expect(screen.getByText("02:05")).toBeTruthy();
    expect(screen.getByRole("button", { name: toggle })).toBeTruthy();
    expect(screen.getByText("/ 200")).toBeTruthy();
  });
});
