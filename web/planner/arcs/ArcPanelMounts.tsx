// The arc panels as the planner page docks them: each reads its list and
// the active board from the planner store and writes every edit back. A
// panel's "View path" opens the item's chain view; "View all Arcs" and the
// item it was opened on tie it to the Arcs overview.

import { useMemo, useState, type ReactNode } from "react";
import { cardUidToPos, uidAtPos } from "../store/cardUids";
import { allChars } from "../board/derivedLists";
import { projectOperations } from "../board/projectOperations";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { SidePanels } from "../panels/sidePanels";
import type { SidePanelMountProps } from "../panels/mountProps";
import type { ArcPanelCommonProps } from "./ArcPanel";
import { ArcPathMount } from "./ArcPathMount";
import { backToOverview, focusTaken, openOverview, panelLeft, useArcHandover } from "./arcOverviewNav";
import { arcListOf, type ArcItem, type ArcKind, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../records/arcRecords";
import { PlantPayoffPanel, StoryKnowledgePanel, StoryQuestionsPanel } from "./ArcPanels";

const boardOf = (s: PlannerState) => s.board;
const extraCharsOf = (s: PlannerState) => s.records.extraChars;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

/** What every arc panel is given of the active board and the project. */
function useBoardProps(store: PlannerStoreHandle, panels: SidePanels, kind: ArcKind, onClose: () => void): ArcPanelCommonProps {
  const board = usePlannerState(boardOf, store);
  const extraChars = usePlannerState(extraCharsOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const addOrphanScene = useMemo(() => projectOperations(store).addOrphanScene, [store]);
  const handover = useArcHandover(panels);
  const overview = useMemo(
    () => ({
      // A panel closed by its own button no longer returns to the overview.
      onClose: () => {
        panelLeft(panels, kind);
        onClose();
      },
      onOpenArcMatrix: () => openOverview(panels),
      onArcReturn: () => backToOverview(panels),
      onFocusConsumed: () => focusTaken(panels),
    }),
    [panels, kind, onClose],
  );
  const boardProps = useMemo(
    () => ({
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
    [board, extraChars, planners, activeId, addOrphanScene],
  );
  const focusId = handover.arcFocus?.kind === kind ? handover.arcFocus.id : null;
  const arcReturn = handover.arcReturnKind === kind;
  return useMemo(() => ({ ...boardProps, ...overview, focusId, arcReturn }), [boardProps, overview, focusId, arcReturn]);
}

/** The id of the item whose chain view is open, and the view itself while it is. */
function useChainView(store: PlannerStoreHandle, kind: ArcKind): [(item: ArcItem) => void, ReactNode] {
  const [id, setId] = useState<string | null>(null);
  const open = useMemo(() => (item: ArcItem) => setId(item.id), []);
  const close = useMemo(() => () => setId(null), []);
  return [open, id === null ? null : <ArcPathMount store={store} kind={kind} id={id} onClose={close} />];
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

export function StoryQuestionsMount({ store, panels, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, panels, "sq", onClose);
  const { list, currentList, onChange } = useArcList<StoryQuestion>(store, "sq");
  const [openPath, path] = useChainView(store, "sq");
  return (
    <>
      <StoryQuestionsPanel open questions={list} currentList={currentList} onChange={onChange} onOpenSqPath={openPath} {...common} />
      {path}
    </>
  );
}

export function PlantPayoffMount({ store, panels, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, panels, "pp", onClose);
  const { list, currentList, onChange } = useArcList<PlantPayoff>(store, "pp");
  const [openPath, path] = useChainView(store, "pp");
  return (
    <>
      <PlantPayoffPanel plantPayoffs={list} currentList={currentList} onChange={onChange} onOpenPpPath={openPath} {...common} />
      {path}
    </>
  );
}

export function StoryKnowledgeMount({ store, panels, onClose }: SidePanelMountProps) {
  const common = useBoardProps(store, panels, "kn", onClose);
  const { list, currentList, onChange } = useArcList<KnowledgeItem>(store, "kn");
  const [openPath, path] = useChainView(store, "kn");
  return (
    <>
      <StoryKnowledgePanel open items={list} currentList={currentList} onChange={onChange} onOpenKnPath={openPath} {...common} />
      {path}
    </>
  );
}
