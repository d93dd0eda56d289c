import { fireEvent, render, screen } from "@testing-library/react";
import { SprintStrip, type SprintStripCtx } from "./SprintStrip";

const ctx = (state: Partial<SprintStripCtx> = {}): SprintStripCtx => ({
  phase: "idle",
  paused: false,
  secondsLeft: 0,
  goalWords: null,
  locked: false,
  checkinWords: "",
  start: vi.fn(),
  pauseResume: vi.fn(),
  stop: vi.fn(),
  finishWork: vi.fn(),
  setCheckinWords: vi.fn(),
  submitCheckin: vi.fn(),
  skipCheckin: vi.fn(),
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
  ])("%s shows its phase, the time left and the goal", (_case, state, label, toggle) => {
    render(<SprintStrip ctx={ctx({ ...state, secondsLeft: 125, goalWords: 200 })} sprintWords={50} wordLabel="1 word" research={false} />);
    expect(screen.getByText(label)).toBeTruthy();
    expect(screen.getByText("02:05")).toBeTruthy();
    expect(screen.getByRole("button", { name: toggle })).toBeTruthy();
    expect(screen.getByText("/ 200")).toBeTruthy();
  });

  it.each([
    ["during work ends the period, into the check-in", { phase: "work" as const }, "finishWork"],
    ["during a paused work period does the same", { phase: "work" as const, paused: true }, "finishWork"],
    ["during the break ends the sprint", { phase: "break" as const }, "stop"],
    ["during a locked break ends the sprint", { phase: "break" as const, locked: true }, "stop"],
  ] as const)("Stop sprint %s", (_case, state, action) => {
    const running = ctx(state);
    render(<SprintStrip ctx={running} sprintWords={9} wordLabel="9 words" research={false} />);
    fireEvent.click(screen.getByRole("button", { name: "Stop sprint" }));
    expect(running[action]).toHaveBeenCalledTimes(1);
    expect(running[action === "stop" ? "finishWork" : "stop"]).not.toHaveBeenCalled();
  });

  it("offers no stopping during locked work", () => {
    render(<SprintStrip ctx={ctx({ phase: "work", locked: true })} sprintWords={9} wordLabel="9 words" research={false} />);
    expect(screen.queryByRole("button", { name: "Stop sprint" })).toBeNull();
  });

  it("logs the sprint's words at the check-in", () => {
    const checkin = ctx({ phase: "checkin", checkinWords: "24" });
    render(<SprintStrip ctx={checkin} sprintWords={24} wordLabel="24 words" research={false} />);
    expect(screen.getByText("Sprint complete — log your words")).toBeTruthy();
    const field = screen.getByRole("spinbutton", { name: "Words written" }) as HTMLInputElement;
    expect(field.value).toBe("24");
    fireEvent.change(field, { target: { value: "30" } });
    expect(checkin.setCheckinWords).toHaveBeenCalledWith("30");
    fireEvent.click(screen.getByRole("button", { name: "Save & Break" }));
    expect(checkin.submitCheckin).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Skip" }));
    expect(checkin.skipCheckin).toHaveBeenCalledTimes(1);
  });
});
