// The Arcs overview as the planner page shows it: open while the page's
// "arc" panel is, over the project's three lists and the active board, with
// every callback writing into the page's current state.

import { useMemo } from "react";
import { buildArcStep } from "../board/arcSteps";
import { cardUidToPos } from "../store/cardUids";
import { allChars } from "../board/derivedLists";
import { projectOperations } from "../board/projectOperations";
import { useBeatWriter } from "../store/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { useSidePanels, type SidePanels } from "../panels/sidePanels";
import { ArcsMatrix, type ArcsMatrixProps } from "./ArcsMatrix";
import { storeArcNote } from "./arcListEdits";
import { editFromOverview } from "./arcOverviewNav";
import type { ArcLists, KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";

export interface ArcsOverviewHostProps {
  store: PlannerStoreHandle;
  panels: SidePanels;
}

export function ArcsOverviewHost({ store, panels }: ArcsOverviewHostProps) {
  const open = useSidePanels(panels).arc !== "closed";
  return open ? <OpenOverview store={store} panels={panels} /> : null;
}

const boardOf = (s: PlannerState) => s.board;
const recordsOf = (s: PlannerState) => s.records;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

const listsOf = (s: PlannerState): ArcLists => ({
  storyQuestions: s.records.storyQuestions as unknown as readonly StoryQuestion[],
  plantPayoffs: s.records.plantPayoffs as unknown as readonly PlantPayoff[],
  knowledgeItems: s.records.knowledgeItems as unknown as readonly KnowledgeItem[],
});

function OpenOverview({ store, panels }: ArcsOverviewHostProps) {
  const board = usePlannerState(boardOf, store);
  const records = usePlannerState(recordsOf, store);
  const boards = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const { openBeatWriter } = useBeatWriter();

  const slots = board.slots;
  const stackSlots = board.stackSlots;
  const positions = useMemo(() => cardUidToPos({ slots, stackSlots }), [slots, stackSlots]);
  const planners = useMemo(() => boards.map((p) => ({ id: p.id, name: p.name })), [boards]);
  const stackTitles = useMemo(
    () => board.stackSlots.map((stack, slot) => stack?.map((_, j) => board.stackTitles[slot]?.[j] ?? null) ?? null),
    [board.stackSlots, board.stackTitles],
  );
  const chars = useMemo(() => allChars(board, records.extraChars, boards, activeId), [board, records.extraChars, boards, activeId]);

  const callbacks = useMemo((): Pick<ArcsMatrixProps, "onClose" | "onUpdateArcNote" | "onOpenBeat" | "onBuildArcStep" | "onEditArc"> => {
    const { addOrphanScene } = projectOperations(store);
    return {
      onClose: () => panels.closeSidePanel("arc"),
      onUpdateArcNote: (kind, id, slot, note) => storeArcNote(store, kind, id, slot, note),
      onOpenBeat: (slot, stack) => openBeatWriter({ slotIdx: slot, stackIdx: stack ?? -1 }),
      onBuildArcStep: (kind, id, which) =>
        buildArcStep(kind, id, which === "mid" ? "middle" : which, {
          lists: () => listsOf(store.get()),
          addOrphanScene,
          updateLists: (update) => store.set((s) => ({ records: { ...s.records, ...(update(listsOf(s)) as unknown as Partial<typeof s.records>) } })),
        }),
      onEditArc: (kind, id) => editFromOverview(panels, kind, id),
    };
  }, [store, panels, openBeatWriter]);

  return (
    <ArcsMatrix
      {...callbacks}
      storyQuestions={records.storyQuestions as unknown as readonly StoryQuestion[]}
      plantPayoffs={records.plantPayoffs as unknown as readonly PlantPayoff[]}
      knowledgeItems={records.knowledgeItems as unknown as readonly KnowledgeItem[]}
      slotTitles={board.slotTitles}
      stackTitles={stackTitles}
      cardUidToPos={positions}
      allChars={chars}
      charColors={records.charColors}
      activeBoardId={activeId}
      planners={planners}
    />
  );
}
