// The cast screen as the planner page opens it: the project's cast records
// read from the planner store and each change written back. While it is
// open the board's undo key is held, so Cmd/Ctrl+Z never undoes a board
// edit out of sight.

import { useEffect, useMemo, useSyncExternalStore } from "react";
import { createPortal } from "react-dom";
import { allChars, orderedChars } from "../../board/derivedLists";
import { projectOperations } from "../../board/projectOperations";
import type { PlannerState, PlannerStoreHandle } from "../../store/plannerStore";
import { usePlannerState } from "../../store/usePlannerState";
import { holdBoardUndo } from "../../store/undo";
import type { SidePanelMountProps } from "../../panels/mountProps";
import type { CmmState } from "../../records/matrixRecords";
import type { MotivationEntry } from "../../records/motivationTypes";
import { withOwn } from "../../records/recordValues";
import type { CharRelTree } from "../../records/relationshipRecords";
import type { Profiles } from "./matrixColumns";
import { MotivationMatrixScreen } from "./MotivationMatrixScreen";
import { requestedCastView } from "./requestedView";
import type { SlotMotivations } from "./screenProps";

const boardOf = (s: PlannerState) => s.board;
const recordsOf = (s: PlannerState) => s.records;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

const scrollDelay = 120;

function castCallbacks(store: PlannerStoreHandle, close: () => void) {
  const ops = projectOperations(store);
  const setRecords = (change: (records: PlannerState["records"]) => Partial<PlannerState["records"]>) =>
    store.set((s) => ({ records: { ...s.records, ...change(s.records) } }));
  return {
    onProfileChange: (name: string, entries: readonly MotivationEntry[]) =>
      setRecords((r) => ({ charProfiles: withOwn(r.charProfiles as Profiles, name, entries) as PlannerState["records"]["charProfiles"] })),
    onCmmChange: (cmmState: CmmState) => setRecords(() => ({ cmmState: cmmState as unknown as PlannerState["records"]["cmmState"] })),
    onRelTreeChange: (relTree: CharRelTree) => setRecords(() => ({ relTree: relTree as unknown as PlannerState["records"]["relTree"] })),
    onCharPhotosChange: (charPhotos: Record<string, string>) => setRecords(() => ({ charPhotos })),
    onCharPillOrderChange: (charPillOrder: string[]) => setRecords(() => ({ charPillOrder })),
    onAddChar: (name: string) => setRecords((r) => (r.extraChars.includes(name) ? {} : { extraChars: [...r.extraChars, name] })),
    onAddOrphanScene: ops.addOrphanScene,
    onGoToSlot: (slot: number) => {
      close();
      window.setTimeout(() => document.getElementById(`scene-card-${slot}`)?.scrollIntoView({ behavior: "smooth", block: "center" }), scrollDelay);
    },
  };
}

export function CastDynamicsMount({ store, onClose }: SidePanelMountProps) {
  const board = usePlannerState(boardOf, store);
  const records = usePlannerState(recordsOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const requestedView = useSyncExternalStore(requestedCastView.subscribe, requestedCastView.get);
  useEffect(() => holdBoardUndo(store), [store]);
  const callbacks = useMemo(() => castCallbacks(store, onClose), [store, onClose]);
  const names = useMemo(
    () => orderedChars(allChars(board, records.extraChars, planners, activeId), records.charPillOrder),
    [board.slotChars, board.stackChars, records.extraChars, records.charPillOrder, planners, activeId],
  );
  // The screen covers the window, drawn into the document's stacking context.
  const screen = createPortal(
    <MotivationMatrixScreen
      {...callbacks}
      onClose={onClose}
      allChars={names}
      charColors={records.charColors}
      charProfiles={records.charProfiles as Profiles}
      cmmState={records.cmmState as unknown as CmmState}
      relTreeState={records.relTree as unknown as CharRelTree}
      charPhotos={records.charPhotos}
      slotCharMotivations={board.slotCharMotivations as unknown as SlotMotivations}
      slotTitles={board.slotTitles}
      sceneChars={board.slotChars}
      chapterTitles={board.chapterTitles}
      requestedView={requestedView}
    />,
    document.body,
  );
  return screen;
}
