// The project file: one pretty-printed JSON document holding every board in
// full and every project record, its keys in a fixed order. Built from the
// page state; the arc records' positions are refreshed from the live card
// uids first, so a file always names the places the cards are in now.

import { belongsToBoard, type ArcItem, type ArcKind } from "../records/arcRecords";
import { followAnchors } from "../board/arcAnchoring";
import { readAnchors, writeAnchors } from "../records/arcAnchors";
import { cardUidToPos, type CardUidMap } from "../store/cardUids";
import { storyOf } from "../board/storySlots";
import type { ArcSnapshot } from "../store/arcSnapshots";
import { createBoard, type Board, type JsonRecord } from "../records/boardRecord";
import { boardsForSave } from "../store/persistence";
import type { PlannerState } from "../store/plannerStore";
import type { WritingRecord } from "../records/writingRecord";
import type { Collaborator, ProjectDocument } from "./projectDocument";

export const projectFileVersion = 1;
export const projectFileExtension = "qlrc";

type JsonMap = { readonly [key: string]: unknown };

/** An arc snapshot list entry with its body, as a project file carries it. */
export type SnapshotEntry = ArcSnapshot;

/** A custom template with its board text (`plannerData`) when it carries cards. */
export interface TemplateEntry extends JsonMap {
  id: string;
  plannerData?: string;
}

export interface ProjectFile {
  version: number;
  savedAt: string;
  planners: Board[];
  activeId: string;
  charProfiles: JsonMap;
  charNotes: JsonMap;
  locationProfiles: JsonMap;
  charColors: JsonMap;
  storyQuestions: readonly JsonMap[];
  plantPayoffs: readonly JsonMap[];
  cmmState: JsonMap;
  charRelTree: JsonMap;
  charPhotos: JsonMap;
  slotPhotos: Board["slotPhotos"];
  stackPhotos: Board["stackPhotos"];
  /** Position-keyed version lists, and each beat's list by its beat id (see fileBeatVersions). */
  beatSnapshots: JsonMap;
  snapshots: readonly SnapshotEntry[];
  customTemplates: readonly TemplateEntry[];
  chapterActMap: JsonMap;
  slotActTags: Board["slotActTags"];
  stackActTags: Board["stackActTags"];
  storyDateZones: readonly JsonMap[];
  knowledgeItems: readonly JsonMap[];
  charBios: JsonMap;
  charFacts: JsonMap;
  charBackstory: JsonMap;
  extraChars: readonly string[];
  extraLocations: readonly string[];
  trackOrder: readonly string[];
  writingRecord: WritingRecord | null;
  trackWritingRecord: boolean;
  /** The character list's order and the pills' order; a file without them opens with the defaults. */
  charOrder?: JsonMap;
  charPillOrder?: readonly string[];
  /** Only in a collaboration copy. */
  collaborator?: Collaborator;
  baseSnapshot?: JsonRecord | null;
}

export interface ProjectFileSource {
  state: PlannerState;
  writing: { record: WritingRecord | null; tracking: boolean };
  document: Pick<ProjectDocument, "collaborator" | "baseSnapshot">;
  /** Snapshots and templates of this project, with their data. */
  snapshots: readonly SnapshotEntry[];
  customTemplates: readonly TemplateEntry[];
  beatSnapshots: JsonMap;
  now?: Date;
}

/**
 * An arc record of the active board with its positions taken from the cards
 * its uids name, as the follow rule places them: a start or end whose card is
 * gone keeps its stored place, a middle step without uid keeps its slot and
 * stack, one whose card is gone is dropped. Records of other boards name
 * another board's slots and are written as stored.
 */
function refreshAnchors(record: JsonMap, kind: ArcKind, activeId: string, positions: CardUidMap): JsonMap {
  if (!belongsToBoard(record as { plannerIds?: readonly string[] }, activeId)) return record;
  const item = record as unknown as ArcItem;
  return writeAnchors(kind, item, followAnchors(readAnchors(kind, item), positions)) as unknown as JsonMap;
}

function refreshList(list: readonly JsonMap[], kind: ArcKind, activeId: string, positions: CardUidMap): JsonMap[] {
  return list.map((record) => refreshAnchors(record, kind, activeId, positions));
}

/** The project file of the open project. Reads nothing but its source. */
export function buildProjectFile(source: ProjectFileSource): ProjectFile {
  const { writing, document } = source;
  // The boards as the writer's story: the spare slots the board keeps for editing are not written.
  const state = storyOf(source.state);
  const saved = boardsForSave(state);
  const planners = saved.length > 0 ? saved : [createBoard("Board")];
  const activeId = planners.some((b) => b.id === state.activeId) ? (state.activeId as string) : planners[0].id;
  const active = planners.find((b) => b.id === activeId) as Board;
  const positions = cardUidToPos(state.board);
  const { records } = state;
  const file: ProjectFile = {
    version: projectFileVersion,
    savedAt: (source.now ?? new Date()).toISOString(),
    planners,
    activeId,
    charProfiles: records.charProfiles,
    charNotes: records.charNotes,
    locationProfiles: records.locProfiles,
    charColors: records.charColors,
    storyQuestions: refreshList(records.storyQuestions, "sq", activeId, positions),
    plantPayoffs: refreshList(records.plantPayoffs, "pp", activeId, positions),
    cmmState: records.cmmState,
    charRelTree: records.relTree,
    charPhotos: records.charPhotos,
    slotPhotos: active.slotPhotos ?? null,
    stackPhotos: active.stackPhotos ?? null,
    beatSnapshots: source.beatSnapshots,
    snapshots: source.snapshots,
    customTemplates: source.customTemplates,
    chapterActMap: records.chapterActMap,
    slotActTags: active.slotActTags ?? null,
    stackActTags: active.stackActTags ?? null,
    storyDateZones: records.storyDateZones,
    knowledgeItems: refreshList(records.knowledgeItems, "kn", activeId, positions),
    charBios: records.charBios,
    charFacts: records.charFacts,
    charBackstory: records.charBackstory,
    extraChars: records.extraChars,
    extraLocations: records.extraLocs,
    trackOrder: state.trackOrder,
    writingRecord: writing.record,
    trackWritingRecord: writing.tracking,
    charOrder: records.charOrder as unknown as JsonMap,
    charPillOrder: records.charPillOrder,
  };
  if (document.collaborator) {
    file.collaborator = document.collaborator;
    file.baseSnapshot = document.baseSnapshot;
  }
  return file;
}

/** The file's text: JSON with two-space indentation. */
export function projectFileText(file: ProjectFile): string {
  return JSON.stringify(file, null, 2);
}
