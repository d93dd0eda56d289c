// The manuscript view over the planner page: the active board's listing,
// its name, target and filter, and the notes written back to the store.

import { useMemo } from "react";
import { vantrySaveTextFile } from "../../../platform/desktopBridge";
import { useTheme } from "../../../platform/theme";
import { allChars, allLocationNames } from "../../board/derivedLists";
import { readScenePurpose } from "../../records/codecs/scenePurpose";
import type { MotivationEntry } from "../../records/motivationTypes";
import { beatWriterScene } from "../beatWriter/beatWriterScene";
import { setSlotField } from "../../board/slotEdits";
import { scenePasses } from "../../board/chapterLayout";
import { proseOutsideChapters } from "../../board/proseOutsideChapters";
import type { PageSprint } from "../../goals/useSprintTimer";
import type { PlannerState, PlannerStoreHandle } from "../../store/plannerStore";
import type { BoardFilter } from "../../board/boardFilter";
import { DocumentView } from "./DocumentView";
import { manuscriptBeats, manuscriptChapters, type ListedBeat } from "./manuscriptBeats";
import type { SceneInfo } from "./SceneInfoPanel";
import { storeManuscriptNote } from "./manuscriptNotes";

export interface ManuscriptHostProps {
  store: PlannerStoreHandle;
  state: PlannerState;
  filter: BoardFilter;
  sprint?: PageSprint;
  onCompile?: () => void;
  onClose(): void;
}

export function ManuscriptHost({ store, state, filter, sprint, onCompile, onClose }: ManuscriptHostProps) {
  const { board, activeId } = state;
  const dark = useTheme().theme === "obsidian";
  const beats = useMemo(() => {
    const isBeatVisible = (slot: number, stack: number | null) => (stack === null ? scenePasses(filter, slot) : filter.stackCardPasses(slot, stack));
    return manuscriptBeats(board, { filterActive: filter.filterActive, isBeatVisible });
  }, [board, filter]);
  const chapters = useMemo(() => manuscriptChapters(board), [board]);
  const leftOut = useMemo(() => proseOutsideChapters(board), [board]);
  // The scene panel edits the slot's own purpose and motivations, at once.
  const sceneInfo = (beat: ListedBeat): SceneInfo => ({
    ...beatWriterScene(store, { slotIdx: beat.slotIdx, stackIdx: beat.stackIdx ?? -1, cardUid: beat.cardUid }),
    slotIdx: beat.slotIdx,
    stackIdx: beat.stackIdx,
    cardUid: beat.cardUid,
    chars: board.slotChars[beat.slotIdx] ?? [],
    allChars: allChars(board, state.records.extraChars, state.planners, activeId),
    allLocations: allLocationNames(board, state.records.extraLocs, state.planners, activeId),
    purpose: readScenePurpose(board.scenePurposes[beat.slotIdx]),
    onPurposeChange: (purpose) => setSlotField(store, "scenePurposes", beat.slotIdx, purpose),
    motivations: (board.slotCharMotivations[beat.slotIdx] ?? {}) as Record<string, MotivationEntry[]>,
    onMotivationsChange: (motivations) => setSlotField(store, "slotCharMotivations", beat.slotIdx, motivations),
  });
  return (
    <DocumentView
      boardId={activeId ?? ""}
      plannerName={state.planners.find((p) => p.id === activeId)?.name || "Story"}
      allChapterNamesOrdered={chapters}
      beats={beats}
      targetWordCount={board.targetWordCount}
      filterActive={filter.filterActive}
      onOpenFilter={filter.openFilterPanel}
      sprint={sprint}
      onSaveBeat={(target, note) => storeManuscriptNote(store, target, note)}
      saveTextFile={vantrySaveTextFile}
      darkTheme={dark}
      onCompile={onCompile}
      sceneInfo={sceneInfo}
      leftOut={leftOut}
      onClose={onClose}
    />
  );
}
