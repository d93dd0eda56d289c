// The planner's word-count panel: the active board's targets, written counts
// and history, with every edit written into the board.

import { useMemo } from "react";
import { displayModel } from "../board/displayModel";
import { chapterGroups } from "../board/tracks";
import { writtenWords } from "../board/writtenWords";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { useSidePanels, type SidePanels } from "../panels/sidePanels";
import { setSlotField, setStackFields } from "../board/slotEdits";
import { WordCountPanel } from "./WordCountPanel";

interface PlannerWordCountProps {
  store: PlannerStoreHandle;
  panels: SidePanels;
}

export function PlannerWordCount({ store, panels }: PlannerWordCountProps) {
  const open = useSidePanels(panels).wordcount !== "closed";
  const shown = usePlannerState((s) => s.loaded && !s.startScreen, store);
  // Counted only while the panel shows: a long board's counts are no small pass at every edit.
  return open && shown ? <OpenWordCount store={store} panels={panels} /> : null;
}

function OpenWordCount({ store, panels }: PlannerWordCountProps) {
  const state = usePlannerState((s) => s, store);
  const board = state.board;
  const model = displayModel(board);
  const written = useMemo(() => writtenWords(board, model.length), [board, model.length]);
  const setBoard = (patch: Partial<typeof board>) => store.set({ board: { ...store.get().board, ...patch } });
  return (
    <WordCountPanel
      onClose={() => panels.closeSidePanel("wordcount")}
      slotWordCounts={board.slotWordCounts}
      onSlotWordCountChange={(slot, value) => setSlotField(store, "slotWordCounts", slot, value)}
      stackWordCounts={board.stackWordCounts}
      onStackWordCountChange={(slot, stack, value) => setStackFields(store, slot, stack, { stackWordCounts: value })}
      displaySlots={model.displaySlots}
      displayTitles={model.displaySlotTitles}
      displayStackSlots={model.displayStackSlots}
      displayStackTitles={model.displayStackTitles}
      chapterGroups={chapterGroups(board.chapterTitles, model.length, state.collapsedTracks)}
      targetWordCount={board.targetWordCount}
      onTargetChange={(targetWordCount) => setBoard({ targetWordCount })}
      targetDeadline={board.targetDeadline}
      onDeadlineChange={(targetDeadline) => setBoard({ targetDeadline })}
      wordHistory={board.wordHistory}
      slotActualWordCounts={written.slotActualWordCounts}
      stackActualWordCounts={written.stackActualWordCounts}
      slotModes={board.slotModes}
    />
  );
}
