// The story records the beat writer shows and changes for its beat, read from
// the page state when the writer draws and written back through the store:
// the questions and plants anchored at the beat, new ones made from it, the
// characters' facts and backstory, and the board's sticky notes.

import { belongsToBoard, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../../records/arcRecords";
import { cardUidToPos } from "../../store/cardUids";
import type { CharacterFact } from "../../records/characterRecords";
import { withBoardOnNewEntries } from "../../board/entrySceneRefs";
import type { PlannerStoreHandle } from "../../store/plannerStore";
import type { StickyNote } from "../../records/stickyNotes";
import type { BeatWriterSceneProps } from "./sceneProps";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { markerPlantsFor, markerSqsFor } from "../storyTags/markerItems";
import { markerItemOf, writerKnowledge, writerPlant, writerQuestion, type WriterBeat } from "./writerArcItems";

/** The beat the records are for: the writer's request, or a page of the manuscript. */
export type SceneBeat = Pick<BeatWriterRequest, "slotIdx" | "stackIdx" | "cardUid">;

/** Where the beat's card is now; null once it left the board. */
function beatNow(store: PlannerStoreHandle, request: SceneBeat): WriterBeat | null {
  const uid = request.cardUid ?? null;
  if (!uid) return { slotIdx: request.slotIdx, stackIdx: request.stackIdx ?? -1, cardUid: null };
  const pos = cardUidToPos(store.get().board).get(uid);
  return pos ? { slotIdx: pos.slotIdx, stackIdx: pos.stackIdx ?? -1, cardUid: uid } : null;
}

type EntryRecord = "charFacts" | "charBackstory";

export function beatWriterScene(store: PlannerStoreHandle, request: SceneBeat | null): BeatWriterSceneProps {
  if (!request) return {};
  const { board, records, activeId } = store.get();
  const onBoard = <T extends { plannerIds?: readonly string[] }>(list: readonly unknown[]) =>
    (list as T[]).filter((item) => belongsToBoard(item, activeId));
  const beat = { slotIdx: request.slotIdx, cardUid: request.cardUid ?? null };

  const addArc = <T extends StoryQuestion | PlantPayoff | KnowledgeItem>(
    list: "storyQuestions" | "plantPayoffs" | "knowledgeItems",
    make: (at: WriterBeat, boardId: string | null) => T,
  ): T | null => {
    const at = beatNow(store, request);
    if (!at) return null;
    const item = make(at, store.get().activeId);
    store.set((s) => ({ records: { ...s.records, [list]: [...s.records[list], item] } }));
    return item;
  };
  const setEntries = (record: EntryRecord) => (character: string, entries: CharacterFact[]) =>
    store.set((s) => {
      const before = Object.hasOwn(s.records[record], character) ? (s.records[record][character] as readonly CharacterFact[]) : undefined;
      return { records: { ...s.records, [record]: { ...s.records[record], [character]: withBoardOnNewEntries(before, entries, s.activeId) } } };
    });

  return {
    markerSqs: markerSqsFor(onBoard<StoryQuestion>(records.storyQuestions), beat),
    markerPlants: markerPlantsFor(onBoard<PlantPayoff>(records.plantPayoffs), beat),
    onCreateSq: (text, type) => {
      const item = addArc("storyQuestions", (at, id) => writerQuestion(text, type, at, id));
      return item && markerItemOf("sq", item, item.text);
    },
    onCreatePlant: (name, type) => {
      const item = addArc("plantPayoffs", (at, id) => writerPlant(name, type, at, id));
      return item && markerItemOf("pp", item, item.name);
    },
    onCreateKnowledgeItem: (text, type) => {
      const item = addArc("knowledgeItems", (at, id) => writerKnowledge(text, type, at, id));
      return item && markerItemOf("kn", item, item.name);
    },
    charFacts: records.charFacts as BeatWriterSceneProps["charFacts"],
    charBackstory: records.charBackstory as BeatWriterSceneProps["charBackstory"],
    onCharFactsChange: setEntries("charFacts"),
    onCharBackstoryChange: setEntries("charBackstory"),
    stickyNotes: board.stickyNotes,
    onStickyNotesChange: (notes: StickyNote[]) =>
      store.set((s) => ({ board: { ...s.board, stickyNotes: notes as unknown as typeof s.board.stickyNotes } })),
    charColors: records.charColors,
    boardSlotTitles: board.slotTitles,
    boardStackTitles: board.stackTitles,
  };
}
