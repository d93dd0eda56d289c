// A chain view as the page opens it from an arc panel's "View path": the
// item is read by id from the page's current list, so an arc note edited here
// or an anchor moved on the board shows at once.

import { useMemo } from "react";
import { cardCache } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import { isUnloadedCard, resolvePlacedCard } from "../records/placedCards";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { KnowledgePath, PlantPayoffPath, StoryQuestionPath, type ChainViewBoardProps } from "./ArcPath";
import { storeArcNote } from "./arcListEdits";
import { arcListOf, type ArcItem, type ArcKind, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../records/arcRecords";

export interface ArcPathMountProps {
  store: PlannerStoreHandle;
  kind: ArcKind;
  id: string;
  onClose(): void;
}

const boardOf = (s: PlannerState) => s.board;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

export function ArcPathMount({ store, kind, id, onClose }: ArcPathMountProps) {
  const board = usePlannerState(boardOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const item = usePlannerState((s) => (s.records[arcListOf[kind]] as unknown as readonly ArcItem[]).find((entry) => entry.id === id), store);
  const props = useMemo((): ChainViewBoardProps & { planners: { id: string; name: string }[] } => {
    const slotTechs = board.slots.map((placed, slot): TechniqueCard | null => {
      const card = resolvePlacedCard(placed, (cardId) => cardCache.get(cardId), board.slotSwt[slot]);
      return card === null || isUnloadedCard(card) ? null : card;
    });
    return {
      onClose,
      onUpdateArcNote: (slot, note) => storeArcNote(store, kind, id, slot, note),
      slotTitles: board.slotTitles,
      slotNotes: board.slotNotes,
      slotChars: board.slotChars,
      slotColors: board.sceneColors,
      slotTechs,
      guideCurve: planners.find((p) => p.id === activeId)?.guideCurve ?? null,
      planners: planners.map((p) => ({ id: p.id, name: p.name })),
    };
  }, [board, planners, activeId, store, kind, id, onClose]);
  if (kind === "sq") return <StoryQuestionPath question={item as StoryQuestion | undefined} {...props} />;
  if (kind === "pp") return <PlantPayoffPath question={item as PlantPayoff | undefined} {...props} />;
  return <KnowledgePath item={item as KnowledgeItem | undefined} {...props} />;
}
