// The arc panels as the planner page docks them: each reads its list and
// the active board from the planner store and writes every edit back.

import { useMemo } from "react";
import { cardUidToPos, uidAtPos } from "../board/cardUids";
import { allChars } from "../board/derivedLists";
import { projectOperations } from "../board/projectOperations";
import type { PlannerState, PlannerStoreHandle } from "../model/plannerStore";
import { usePlannerState } from "../model/usePlannerState";
import type { SidePanelMountProps } from "../panels/sidePanelMounts";
import type { ArcPanelCommonProps } from "./ArcPanel";
import { arcListOf, type ArcItem, type ArcKind, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "./arcRecords";
import { PlantPayoffPanel, StoryKnowledgePanel, StoryQuestionsPanel } from "./ArcPanels";

const boardOf = (s: PlannerState) => s.board;
const extraCharsOf = (s: PlannerState) => s.records.extraChars;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

/** What every arc panel is given of the active board and the project. */
function useBoardProps(store: PlannerStoreHandle, onClose: () => void): ArcPanelCommonProps {
  const board = usePlannerState(boardOf, store);
  const extraChars = usePlannerState(extraCharsOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const addOrphanScene = useMemo(() => projectOperations(store).addOrphanScene, [store]);
  return useMemo(
    () => ({
      onClose,
      slotTitles: board.slotTitles,
      stackTitles: board.stackSlots.map((stack, slot) => stack?.map((_, j) => board.stackTitles[slot]?.[j] ?? null) ?? null),
      nonNullMask: board.slots.map((card) => card !== null),
      uidAtPos: (slot: number, stack: number | null) => uidAtPos(board, slot, stack) ?? null,
      cardUidToPos: cardUidToPos(board),
      allChars: allChars(board, extraChars, planners, activeId),
      planners: planners.map((p) => ({ id: p.id, name: p.name })),
      activeId,
      onAddOrphanScene: addOrphanScene,
    }),
    [board, extraChars, planners, activeId, addOrphanScene, onClose],
  );
}

function useArcList<T extends ArcItem>(store: PlannerStoreHandle, kind: ArcKind) {
  const name = arcListOf[kind];
  const list = usePlannerState((s) => s.records[name], store) as unknown as readonly T[];
  return useMemo(
    () => ({
      list,
      currentList: () => store.get().records[name] as unknown as readonly T[],
      onChange: (next: readonly T[]) => store.set((s) => ({ records: { ...s.records, [name]: next } })),
    }),
    [store, name, list],
  );
}

export function StoryQuestionsMount({ store, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, onClose);
  const { list, currentList, onChange } = useArcList<StoryQuestion>(store, "sq");
  return <StoryQuestionsPanel open questions={list} currentList={currentList} onChange={onChange} {...common} />;
}

export function PlantPayoffMount({ store, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, onClose);
  const { list, currentList, onChange } = useArcList<PlantPayoff>(store, "pp");
  return <PlantPayoffPanel plantPayoffs={list} currentList={currentList} onChange={onChange} {...common} />;
}

export function StoryKnowledgeMount({ store, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, onClose);
  const { list, currentList, onChange } = useArcList<KnowledgeItem>(store, "kn");
  return <StoryKnowledgePanel open items={list} currentList={currentList} onChange={onChange} {...common} />;
}
