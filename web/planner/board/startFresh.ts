// What "Start fresh" leaves: a single blank board with an "Orphan Scenes"
// track holding the blank scene card, and the project's character, location,
// matrix and map records back at their defaults.

import { orphanScenesTitle } from "../records/boardIndexes";
import { createBoard, type Board } from "../records/boardRecord";
import { blankSceneCardId } from "../records/cardIdentity";
import { projectRecordSchema, type ProjectRecordName, type ProjectRecords } from "../records/projectRecords";

/** The records start fresh resets; the keys of those kept in local storage are removed too. */
const resetRecords: readonly ProjectRecordName[] = [
  "storyQuestions",
  "plantPayoffs",
  "knowledgeItems",
  "cmmState",
  "relTree",
  "charOrder",
  "charPillOrder",
  "charPhotos",
  "charProfiles",
  "locProfiles",
  "charNotes",
  "charBios",
  "charFacts",
  "charBackstory",
];

export const freshProjectKeyNames: readonly ProjectRecordName[] = [
  "locProfiles",
  "charProfiles",
  "charNotes",
  "charBios",
  "charFacts",
  "charBackstory",
  "cmmState",
  "relTree",
  "charPhotos",
];

export function freshProject(records: ProjectRecords): { board: Board; records: ProjectRecords } {
  const board: Board = {
    ...createBoard("Board", 4),
    slotIds: [null, null, null, blankSceneCardId],
    chapterTitles: ["Track 1", null, null, orphanScenesTitle],
    actMarkers: [1, 2],
  };
  const reset = Object.fromEntries(resetRecords.map((name) => [name, projectRecordSchema[name].initial()]));
  return { board, records: { ...records, ...reset } };
}
