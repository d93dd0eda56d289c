// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSprintTimer, sprintWordsWritten, type SprintTimerDeps } from "./sprintTimer";

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date("2026-03-02T10:00:00Z"));
});
afterEach(() => vi.useRealTimers());

function timer(deps: SprintTimerDeps = {}) {
  const chimes = { start: vi.fn(), checkin: vi.fn(), goal: vi.fn() };
  let written = 0;
  const t = createSprintTimer({ chimes, writtenTotal: () => written, random: () => 0, ...deps });
  return {
    t,
    chimes,
    write(total: number) {
      written = total;
      t.noteWrittenTotal(total);
    },
  };
}

const minutes = (n: number) => vi.advanceTimersByTime(n * 60_000);

describe("sprint transitions", () => {
  it("runs a chain of three standard sprints and ends idle with the chain at 0", () => {
    const { t, chimes } = timer();
    t.setChainTotal(3);
    t.start();
    for (let sprint = 1; sprint <= 3; sprint++) {
      expect(t.get()).toMatchObject({ phase: "work", secondsLeft: 1500, totalSeconds: 1500 });
      minutes(25);
      expect(t.get().phase).toBe("checkin");
      t.setCheckinWords("300");
      t.submitCheckin();
      expect(t.get()).toMatchObject({ phase: "break", secondsLeft: 300, chainDone: sprint });
      minutes(5);
    }
    expect(t.get()).toMatchObject({ phase: "idle", chainDone: 0, streak: 3, wordsToday: 900, secondsLeft: 1500 });
    expect(t.get().sprintLog.map((e) => [e.num, e.mode, e.words])).toEqual([
      [1, "Standard", 300],
      [2, "Standard", 300],
      [3, "Standard", 300],
    ]);
    expect(t.get().sprintLog[0]).toMatchObject({ workSec: 1500, wpm: 12 });
    expect(chimes.start).toHaveBeenCalledTimes(3);
    expect(chimes.checkin).toHaveBeenCalledTimes(3);
  });

  it("counts a skipped check-in in the streak and the chain, with no words and no rate", () => {
    const { t } = timer();
    t.setChainTotal(2);
    t.start();
    minutes(25);
    t.skipCheckin();
    expect(t.get()).toMatchObject({ phase: "break", streak: 1, chainDone: 1, wordsToday: 0 });
    expect(t.get().sprintLog[0]).toMatchObject({ words: null, wpm: null });
  });

  it.each([
    ["abc", null],
    ["-5", null],
    ["312", 312],
  ])("logs a check-in of %j as %j words", (typed, words) => {
    const { t } = timer();
    t.start();
    minutes(25);
    t.setCheckinWords(typed);
    t.submitCheckin();
    expect(t.get().sprintLog[0].words).toBe(words);
    expect(t.get().wordsToday).toBe(words ?? 0);
  });

  it("resets the streak on Abandon and keeps it on End", () => {
    const { t } = timer();
    t.start();
    minutes(25);
    t.skipCheckin();
    t.stop(); // "End" during the break
    expect(t.get()).toMatchObject({ phase: "idle", streak: 1 });
    t.start();
    t.abandon();
    expect(t.get()).toMatchObject({ phase: "idle", streak: 0, chainDone: 0 });
  });

  it("refuses a lock change while running", () => {
    const { t } = timer();
    t.setLocked(true);
    t.start();
    t.setLocked(false);
    expect(t.get().locked).toBe(true);
  });

  it.each([
    [0, 1],
    [Number.NaN, 1],
    [-3, 1],
    [45, 45],
  ])("takes a custom work time of %s as %s minutes", (typed, taken) => {
    const { t } = timer();
    t.setMode("custom");
    t.setWorkMin(typed);
    expect(t.get()).toMatchObject({ workMin: taken, secondsLeft: taken * 60, totalSeconds: taken * 60 });
  });

  it("sets the lengths of a preset and clamps the chain to 1–12", () => {
    const { t } = timer();
    t.setMode("deep");
    expect(t.get()).toMatchObject({ mode: "deep", workMin: 50, breakMin: 10, secondsLeft: 3000 });
    t.setChainTotal(40);
    expect(t.get().chainTotal).toBe(12);
    t.setChainTotal(Number.NaN);
    expect(t.get().chainTotal).toBe(1);
  });
});

describe("countdown on the clock", () => {
  it("ends the work period on time when ticks come 60 seconds late", () => {
    const { t } = timer();
    t.start();
    // The window is hidden: the clock moves on while no timer fires.
    vi.setSystemTime(Date.now() + 24 * 60_000 + 30_000);
    t.tick();
    expect(t.get().secondsLeft).toBe(30);
    vi.setSystemTime(Date.now() + 60_000);
    t.tick();
    expect(t.get().phase).toBe("checkin");
    t.tick();
    expect(t.get().phase).toBe("checkin");
  });

  it("moves the end by a pause", () => {
    const { t } = timer();
    t.start();
    minutes(10);
    t.pauseResume();
    expect(t.get()).toMatchObject({ paused: true, secondsLeft: 900 });
    minutes(7);
    expect(t.get().secondsLeft).toBe(900);
    t.pauseResume();
    minutes(14);
    expect(t.get()).toMatchObject({ phase: "work", secondsLeft: 60 });
    minutes(1);
    expect(t.get().phase).toBe("checkin");
    t.skipCheckin();
    // Paused time counts in the sprint's length.
    expect(t.get().sprintLog[0].workSec).toBe(32 * 60);
  });
});

describe("sprint goal", () => {
  it("chimes once when 20 more words reach a goal of 500 with 480 written", () => {
    const { t, chimes, write } = timer();
    write(10_000);
    t.setGoalWords(500);
    t.start();
    write(10_480);
    expect(chimes.goal).not.toHaveBeenCalled();
    write(10_500);
    write(10_650);
    expect(chimes.goal).toHaveBeenCalledTimes(1);
    expect(t.get().goalsReached).toBe(1);
    expect(sprintWordsWritten(10_650, t.get())).toBe(650);
  });

  it("clears the mark for the next work period and the baseline when idle", () => {
    const { t, chimes, write } = timer();
    t.setGoalWords(10);
    t.setChainTotal(2);
    t.start();
    write(10);
    minutes(25);
    t.skipCheckin();
    minutes(5);
    expect(t.get()).toMatchObject({ phase: "work", wordCountBaseline: 10, goalReached: false });
    write(20);
    expect(chimes.goal).toHaveBeenCalledTimes(2);
    t.stop();
    expect(t.get().wordCountBaseline).toBeNull();
    expect(sprintWordsWritten(500, t.get())).toBe(0);
  });

  it("counts no words below the baseline", () => {
    expect(sprintWordsWritten(90, { phase: "work", wordCountBaseline: 100 })).toBe(0);
  });
});

describe("the sprint's words", () => {
  it.each([
    ["the time running out", () => minutes(25)],
    ["the writer stopping the work period", (t: ReturnType<typeof createSprintTimer>) => t.finishWork()],
    ["the writer stopping it while paused", (t: ReturnType<typeof createSprintTimer>) => (t.pauseResume(), t.finishWork())],
  ])("reach the check-in, counted from the baseline, on %s", (_case, end) => {
    const { t, chimes, write } = timer();
    write(1000);
    t.start();
    write(1024);
    end(t);
    expect(t.get()).toMatchObject({ phase: "checkin", paused: false, wordCountBaseline: 1000, checkinWords: "24" });
    expect(sprintWordsWritten(1024, t.get())).toBe(24);
    expect(chimes.checkin).toHaveBeenCalledTimes(1);
    t.submitCheckin();
    expect(t.get()).toMatchObject({ phase: "break", wordsToday: 24, streak: 1 });
    expect(t.get().sprintLog.map((entry) => entry.words)).toEqual([24]);
  });

  it("leave the check-in field empty when nothing was written, and stopping outside work ends nothing early", () => {
    const { t, write } = timer();
    write(50);
    t.start();
    write(40);
    t.finishWork();
    expect(t.get()).toMatchObject({ phase: "checkin", checkinWords: "" });
    t.skipCheckin();
    t.finishWork();
    expect(t.get().phase).toBe("break");
  });
});

