// The planner page's sprint timer: one timer for the page's lifetime, fed
// with the board's written-word total, shown while the sprint panel state is
// open. `sprintCtx` is what every sprint bar reads.

import { useEffect, useState, useSyncExternalStore } from "react";
import { displayLength } from "../board/displayModel";
import { writtenWords } from "../board/writtenWords";
import type { BoardState } from "../model/boardSchema";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { SidePanels } from "../panels/sidePanels";
import { flushBeatWriter } from "../model/beatWriterFlush";
import { sprintChimes } from "./chimes";
import {
  averageWpm,
  createSprintTimer,
  sprintWordsWritten,
  type SprintState,
  type SprintTimer,
  type SprintTimerDeps,
} from "./sprintTimer";

type SprintActions = Omit<SprintTimer, "get" | "subscribe" | "tick" | "noteWrittenTotal" | "dispose">;

export interface SprintCtx extends SprintState, SprintActions {
  open: boolean;
  setOpen(open: boolean): void;
  avgWpm: number | null;
}

export interface PageSprint {
  ctx: SprintCtx;
  /** The sprint's words: the written total over its baseline. */
  wordsInSprint: number;
}

type NoteFields = Pick<BoardState, "slotNotes" | "slotModes" | "stackNotes" | "stackSlots" | "stackModes" | "slots" | "chapterTitles" | "slotTitles">;

/** The written-word total, counted again only when notes, modes or the board's length change. */
/** @public The sprint benchmark measures it. */
export function writtenTotalReader(board: () => NoteFields): () => number {
  let seen: NoteFields | null = null;
  let total = 0;
  const fields = ["slotNotes", "slotModes", "stackNotes", "stackSlots", "stackModes", "slots", "chapterTitles", "slotTitles"] as const;
  return () => {
    const current = board();
    if (seen && fields.every((field) => seen![field] === current[field])) return total;
    seen = current;
    total = writtenWords(current, displayLength(current)).totalActualWords;
    return total;
  };
}

export function useSprintTimer(store: PlannerStoreHandle, panels: SidePanels, deps: SprintTimerDeps = {}): PageSprint {
  const [parts] = useState(() => {
    const total = writtenTotalReader(() => store.get().board);
    const timer = createSprintTimer({ chimes: sprintChimes, writtenTotal: total, ...deps });
    return { timer, total };
  });
  const { timer, total } = parts;
  const state = useSyncExternalStore(timer.subscribe, timer.get);
  const open = useSyncExternalStore(panels.subscribe, () => panels.get().sprint !== "closed");
  const [written, setWritten] = useState(total);

  useEffect(() => {
    const update = () => {
      const now = total();
      setWritten(now);
      timer.noteWrittenTotal(now);
    };
    update();
    const stopWatching = store.subscribe((next, previous) => {
      if (next.board !== previous.board) update();
    });
    // The beat writer hands its prose to the board only when it leaves a beat;
    // while a goal is pending it hands it over every second, so the words
    // written there reach the goal as they are typed.
    let lastSecond = timer.get().secondsLeft;
    const stopFlushing = timer.subscribe(() => {
      const s = timer.get();
      if (s.secondsLeft === lastSecond) return;
      lastSecond = s.secondsLeft;
      if (s.phase === "work" && !s.paused && s.goalWords !== null && !s.goalReached) flushBeatWriter();
    });
    const onVisible = () => {
      if (document.visibilityState === "visible") timer.tick();
    };
    document.addEventListener("visibilitychange", onVisible);
    window.addEventListener("focus", timer.tick);
    return () => {
      stopWatching();
      stopFlushing();
      document.removeEventListener("visibilitychange", onVisible);
      window.removeEventListener("focus", timer.tick);
      timer.dispose();
    };
  }, [store, timer, total]);

  const ctx: SprintCtx = {
    ...state,
    open,
    setOpen: (show) => (show ? panels.openSidePanel("sprint") : panels.closeSidePanel("sprint")),
    avgWpm: averageWpm(state.sprintLog),
    setMode: timer.setMode,
    setWorkMin: timer.setWorkMin,
    setBreakMin: timer.setBreakMin,
    setLocked: timer.setLocked,
    setGoalWords: timer.setGoalWords,
    setChainTotal: timer.setChainTotal,
    setCheckinWords: timer.setCheckinWords,
    setWordCountBaseline: timer.setWordCountBaseline,
    start: timer.start,
    pauseResume: timer.pauseResume,
    stop: timer.stop,
    abandon: timer.abandon,
    submitCheckin: timer.submitCheckin,
    skipCheckin: timer.skipCheckin,
  };
  return { ctx, wordsInSprint: sprintWordsWritten(written, state) };
}
