// Story questions, plants and knowledge items created from the beat writer:
// anchored at the writer's beat by its card uid, slot and stack position,
// belonging to the active board, and handed back as marker items.

import { arcTypeColor, timedArcId, type ArcKind, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../../records/arcRecords";
import { cutLabel, type MarkerItem } from "../storyTags/markerItems";

export interface WriterBeat {
  slotIdx: number;
  /** -1 for the slot's primary card. */
  stackIdx: number;
  cardUid: string | null;
}

const knowledgeNameLength = 60;

function anchor(beat: WriterBeat) {
  const stacked = beat.stackIdx >= 0;
  return { stackIdx: stacked ? beat.stackIdx : null, cardUid: beat.cardUid };
}

const boards = (boardId: string | null) => (boardId ? { plannerIds: [boardId] } : {});

export function writerQuestion(text: string, type: string, beat: WriterBeat, boardId: string | null, id = timedArcId("sq")): StoryQuestion {
  return { id, text, type, status: "open", raisedAt: beat.slotIdx, ...anchor(beat), answeredAt: null, stages: [], notes: "", ...boards(boardId) };
}

export function writerPlant(name: string, type: string, beat: WriterBeat, boardId: string | null, id = timedArcId("pp")): PlantPayoff {
  return { id, name, type, status: "open", plantedAt: beat.slotIdx, ...anchor(beat), payoffAt: null, appearances: [], notes: "", ...boards(boardId) };
}

/** The name is the text cut to 60 characters; the whole text becomes its notes; the beat is its first stage. */
export function writerKnowledge(text: string, type: string, beat: WriterBeat, boardId: string | null, id = timedArcId("kn")): KnowledgeItem {
  const stack = beat.stackIdx >= 0 ? beat.stackIdx : null;
  return {
    id,
    name: cutLabel(text, knowledgeNameLength),
    notes: text,
    type,
    status: "open",
    raisedAt: beat.slotIdx,
    ...anchor(beat),
    stages: [beat.slotIdx],
    stageStacks: [stack],
    stageCardUids: [beat.cardUid],
    resolvedAt: null,
    ...boards(boardId),
  };
}

export function markerItemOf(kind: ArcKind, item: { id: string; type: string }, label: string): MarkerItem {
  return { id: item.id, label: cutLabel(label), color: arcTypeColor(kind, item.type), subtype: item.type };
}
