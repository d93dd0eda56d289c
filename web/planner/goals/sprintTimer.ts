// The writing sprint: a work period, a check-in where the writer logs the
// words written, a break with a quotation, optionally repeated as a chain.
// The countdown follows the clock: each period keeps its end time (moved on
// by pauses) and every tick reads the time left from it, so a window whose
// timers are throttled while hidden still ends the period on time.

import { createValueStore } from "../store/valueStore";
import { presetFor, type SprintMode } from "./sprintPresets";
import { sprintQuotes, type SprintQuote } from "./sprintQuotes";

export type SprintPhase = "idle" | "work" | "checkin" | "break";

export interface SprintLogEntry {
  num: number;
  mode: string;
  workSec: number;
  words: number | null;
  wpm: number | null;
}

export interface SprintState {
  phase: SprintPhase;
  paused: boolean;
  mode: SprintMode;
  workMin: number;
  breakMin: number;
  secondsLeft: number;
  totalSeconds: number;
  locked: boolean;
  goalWords: number | null;
  chainTotal: number;
  chainDone: number;
  streak: number;
  wordsToday: number;
  sprintLog: readonly SprintLogEntry[];
  currentQuote: SprintQuote;
  checkinWords: string;
  /** Written-word total when the current work period began. */
  wordCountBaseline: number | null;
  /** The goal was reached in this work period. */
  goalReached: boolean;
  /** Counts the goals reached, so the page plays fireworks once for each. */
  goalsReached: number;
}

export interface SprintChimes {
  start(): void;
  checkin(): void;
  goal(): void;
}

export interface SprintTimerDeps {
  now?: () => number;
  random?: () => number;
  chimes?: SprintChimes;
  /** The written-word total now; read when a work period begins and when it ends. */
  writtenTotal?: () => number;
}

export interface SprintTimer {
  get(): SprintState;
  subscribe(listener: () => void): () => void;
  setMode(mode: SprintMode): void;
  setWorkMin(minutes: number): void;
  setBreakMin(minutes: number): void;
  setLocked(locked: boolean): void;
  setGoalWords(goal: number | null): void;
  setChainTotal(total: number): void;
  setCheckinWords(text: string): void;
  setWordCountBaseline(total: number | null): void;
  start(): void;
  pauseResume(): void;
  stop(): void;
  /** Ends the work period now, as its time running out does: on to the check-in. */
  finishWork(): void;
  abandon(): void;
  submitCheckin(): void;
  skipCheckin(): void;
  /** Reads the time left from the clock; the interval calls it, and so does the window becoming visible. */
  tick(): void;
  /** The written-word total changed: checks the sprint's goal. */
  noteWrittenTotal(total: number): void;
  dispose(): void;
}

const silent: SprintChimes = { start() {}, checkin() {}, goal() {} };

export function initialSprintState(): SprintState {
  return {
    phase: "idle",
    paused: false,
    mode: "standard",
    workMin: 25,
    breakMin: 5,
    secondsLeft: 1500,
    totalSeconds: 1500,
    locked: false,
    goalWords: null,
    chainTotal: 1,
    chainDone: 0,
    streak: 0,
    wordsToday: 0,
    sprintLog: [],
    currentQuote: sprintQuotes[0],
    checkinWords: "",
    wordCountBaseline: null,
    goalReached: false,
    goalsReached: 0,
  };
}

/** The words written in the sprint: the total over the baseline while a sprint runs. */
export function sprintWordsWritten(total: number, state: Pick<SprintState, "phase" | "wordCountBaseline">): number {
  if (state.phase === "idle" || state.wordCountBaseline === null) return 0;
  return Math.max(0, total - state.wordCountBaseline);
}

/** Mean of the known rates, rounded; null when there is none. */
export function averageWpm(log: readonly SprintLogEntry[]): number | null {
  const rates = log.map((entry) => entry.wpm).filter((wpm): wpm is number => wpm !== null);
  return rates.length === 0 ? null : Math.round(rates.reduce((a, b) => a + b, 0) / rates.length);
}

/** A check-in's text as words: a base-10 whole number, else null. */
function parseCheckinWords(text: string): number | null {
  const words = Number.parseInt(text, 10);
  return Number.isNaN(words) || words < 0 ? null : words;
}

/** A typed minute or count: not a number or below 1 becomes 1. */
const atLeastOne = (value: number) => (Number.isFinite(value) && value >= 1 ? Math.floor(value) : 1);

export function createSprintTimer(deps: SprintTimerDeps = {}): SprintTimer {
  const now = deps.now ?? Date.now;
  const random = deps.random ?? Math.random;
  const chimes = deps.chimes ?? silent;
  const writtenTotal = deps.writtenTotal ?? (() => 0);
  const store = createValueStore<SprintState>(initialSprintState());
  const get = store.get;
  // The running period's end on the clock; while paused, the time it had left.
  let endsAt = 0;
  let pausedLeftMs = 0;
  let sprintNum = 0;
  let sprintStartedAt = 0;
  let interval: ReturnType<typeof setInterval> | null = null;

  const patch = (change: Partial<SprintState>) => {
    const previous = get();
    const next = { ...previous, ...change };
    if (next.phase === "work" && previous.phase !== "work") {
      next.wordCountBaseline = writtenTotal();
      next.goalReached = false;
    }
    if (next.phase === "idle") next.wordCountBaseline = null;
    store.set(next);
  };

  const stopCountdown = () => {
    if (interval !== null) clearInterval(interval);
    interval = null;
  };
  const runCountdown = (seconds: number) => {
    stopCountdown();
    endsAt = now() + seconds * 1000;
    interval = setInterval(tick, 1000);
  };
  const idleReset = (): Partial<SprintState> => {
    const seconds = get().workMin * 60;
    return { phase: "idle", paused: false, chainDone: 0, secondsLeft: seconds, totalSeconds: seconds };
  };

  function start() {
    sprintNum += 1;
    sprintStartedAt = now();
    const seconds = get().workMin * 60;
    patch({ phase: "work", paused: false, secondsLeft: seconds, totalSeconds: seconds });
    chimes.start();
    runCountdown(seconds);
  }

  function periodEnded() {
    stopCountdown();
    const s = get();
    if (s.phase === "work") {
      // The check-in offers the words the sprint counted; the writer may correct them.
      const counted = sprintWordsWritten(writtenTotal(), s);
      patch({ phase: "checkin", paused: false, secondsLeft: 0, checkinWords: counted > 0 ? String(counted) : "" });
      chimes.checkin();
    } else if (s.phase === "break") {
      if (s.chainDone < s.chainTotal) start();
      else patch(idleReset());
    }
  }

  function tick() {
    const s = get();
    if (interval === null || s.paused || (s.phase !== "work" && s.phase !== "break")) return;
    const left = Math.ceil((endsAt - now()) / 1000);
    if (left <= 0) {
      patch({ secondsLeft: 0 });
      periodEnded();
    } else if (left !== s.secondsLeft) {
      patch({ secondsLeft: left });
    }
  }

  function logSprint(words: number | null) {
    const s = get();
    if (s.phase !== "checkin") return;
    const elapsedSec = (now() - sprintStartedAt) / 1000;
    const entry: SprintLogEntry = {
      num: sprintNum,
      mode: presetFor(s.mode)?.label ?? s.mode,
      workSec: Math.round(elapsedSec),
      words,
      wpm: words === null || elapsedSec <= 0 ? null : Math.round((words / elapsedSec) * 60),
    };
    const seconds = s.breakMin * 60;
    patch({
      sprintLog: [...s.sprintLog, entry],
      wordsToday: s.wordsToday + (words ?? 0),
      streak: s.streak + 1,
      chainDone: s.chainDone + 1,
      currentQuote: sprintQuotes[Math.min(sprintQuotes.length - 1, Math.floor(random() * sprintQuotes.length))],
      phase: "break",
      secondsLeft: seconds,
      totalSeconds: seconds,
    });
    runCountdown(seconds);
  }

  const running = () => get().phase === "work" || get().phase === "break";

  return {
    get,
    subscribe: store.subscribe,
    setMode(mode) {
      const preset = presetFor(mode);
      if (!preset) return;
      if (mode === "custom") {
        patch({ mode });
        return;
      }
      const seconds = preset.workMin * 60;
      patch({ mode, workMin: preset.workMin, breakMin: preset.breakMin, secondsLeft: seconds, totalSeconds: seconds });
    },
    setWorkMin(minutes) {
      const workMin = atLeastOne(minutes);
      patch(get().phase === "idle" ? { workMin, secondsLeft: workMin * 60, totalSeconds: workMin * 60 } : { workMin });
    },
    setBreakMin: (minutes) => patch({ breakMin: atLeastOne(minutes) }),
    setLocked(locked) {
      if (!running()) patch({ locked });
    },
    setGoalWords(goal) {
      patch({ goalWords: goal === null || !Number.isFinite(goal) ? null : atLeastOne(goal) });
    },
    setChainTotal: (total) => patch({ chainTotal: Math.min(12, atLeastOne(total)) }),
    setCheckinWords: (checkinWords) => patch({ checkinWords }),
    setWordCountBaseline: (wordCountBaseline) => patch({ wordCountBaseline }),
    start() {
      if (get().phase === "idle") start();
    },
    pauseResume() {
      if (!running()) return;
      if (get().paused) {
        patch({ paused: false });
        runCountdown(pausedLeftMs / 1000);
      } else {
        pausedLeftMs = Math.max(0, endsAt - now());
        stopCountdown();
        patch({ paused: true });
      }
    },
    stop() {
      stopCountdown();
      patch(idleReset());
    },
    finishWork() {
      if (get().phase === "work") periodEnded();
    },
    abandon() {
      stopCountdown();
      patch({ streak: 0, ...idleReset() });
    },
    submitCheckin: () => logSprint(parseCheckinWords(get().checkinWords)),
    skipCheckin: () => logSprint(null),
    tick,
    noteWrittenTotal(total) {
      const s = get();
      if (s.phase !== "work" || s.goalWords === null || s.goalReached) return;
      if (sprintWordsWritten(total, s) < s.goalWords) return;
      patch({ goalReached: true, goalsReached: s.goalsReached + 1 });
      chimes.goal();
    },
    dispose: stopCountdown,
  };
}
