// The planner page's sprint timer: one timer for the page's lifetime, fed
// with the board's written-word total, shown while the sprint panel state is
// open. `sprintCtx` is what every sprint bar reads.

import { useEffect, useState, useSyncExternalStore } from "react";
import { displayLength } from "../board/displayModel";
import { writtenWords, type WrittenWords } from "../board/writtenWords";
import type { BoardState } from "../records/boardSchema";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { SidePanels } from "../panels/sidePanels";
import { openProse, subscribeOpenProse, type OpenProse } from "../store/openProse";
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

/** The written-word total with each open editor's words in place of its card's; research cards count nothing. */
function totalWithOpenProse(words: WrittenWords, modes: Pick<BoardState, "slotModes" | "stackModes">, prose: readonly OpenProse[]): number {
  let total = words.totalActualWords;
  for (const { slotIdx, stackIdx, words: typed } of prose) {
    if (modes.slotModes[slotIdx] === "research" || (stackIdx >= 0 && modes.stackModes[slotIdx]?.[stackIdx] === "research")) continue;
    const stored = stackIdx < 0 ? words.slotActualWordCounts[slotIdx] : words.stackActualWordCounts[slotIdx]?.[stackIdx];
    total += typed - (stored ?? 0);
  }
  return total;
}

/** The written-word total, open editors included, counted again only when notes, modes, the board's length or an open editor change. */
/** @public The sprint benchmark measures it. */
export function writtenTotalReader(board: () => NoteFields, prose: () => readonly OpenProse[] = openProse): () => number {
  let seen: NoteFields | null = null;
  let seenProse: readonly OpenProse[] | null = null;
  let total = 0;
  const fields = ["slotNotes", "slotModes", "stackNotes", "stackSlots", "stackModes", "slots", "chapterTitles", "slotTitles"] as const;
  return () => {
    const current = board();
    const open = prose();
    if (seen && open === seenProse && fields.every((field) => seen![field] === current[field])) return total;
    seen = current;
    seenProse = open;
    total = totalWithOpenProse(writtenWords(current, displayLength(current)), current, open);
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
    // Words typed in an open editor count as they are typed, while a sprint runs.
    const stopTyping = subscribeOpenProse(() => {
      if (timer.get().phase !== "idle") update();
    });
    let phase = timer.get().phase;
    const stopPhases = timer.subscribe(() => {
      if (timer.get().phase === phase) return;
      phase = timer.get().phase;
      update();
    });
    const onVisible = () => {
      if (document.visibilityState === "visible") timer.tick();
    };
    document.addEventListener("visibilitychange", onVisible);
    window.addEventListener("focus", timer.tick);
    return () => {
      stopWatching();
      stopTyping();
      stopPhases();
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
    finishWork: timer.finishWork,
    abandon: timer.abandon,
    submitCheckin: timer.submitCheckin,
    skipCheckin: timer.skipCheckin,
  };
  return { ctx, wordsInSprint: sprintWordsWritten(written, state) };
}
