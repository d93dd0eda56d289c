// The per-project records of the open project and where each one is kept:
// its local-storage key (named after the project key), its default, how an
// edit is written, and which are also written when the page unloads.

import { readKnowledgeItems, readPlantPayoffs, readStoryQuestions } from "./arcRecordReaders";
import {
  defaultCharacterOrder,
  readCharBackstory,
  readCharBios,
  readCharFacts,
  readCharOrder,
  readCharPhotos,
  readCharProfiles,
  readNameList,
} from "./characterRecords";
import { readLocationProfiles } from "./locationRecords";
import { readCmmState } from "./matrixRecords";
import { readRelTree } from "./relationshipRecords";

export interface CharOrder {
  mode: string;
  zones: { main: string[]; secondary: string[]; extras: string[] };
}

type JsonMap = { readonly [key: string]: unknown };

/** Records whose shapes belong to the character, arc, timeline and chapter tools; their readers make them well-formed. */
export interface ProjectRecords {
  charProfiles: JsonMap;
  charNotes: { readonly [name: string]: string };
  locProfiles: JsonMap;
  charPhotos: { readonly [name: string]: string };
  charBios: JsonMap;
  charFacts: JsonMap;
  charBackstory: JsonMap;
  extraChars: readonly string[];
  extraLocs: readonly string[];
  charOrder: CharOrder;
  charPillOrder: readonly string[];
  storyQuestions: readonly JsonMap[];
  plantPayoffs: readonly JsonMap[];
  knowledgeItems: readonly JsonMap[];
  cmmState: JsonMap;
  relTree: JsonMap;
  charColors: { readonly [name: string]: string };
  chapterActMap: { readonly [chapter: string]: string };
  storyDateZones: readonly JsonMap[];
}

export type ProjectRecordName = keyof ProjectRecords;

export interface ProjectRecordSpec {
  /** Key prefix; the project key follows it. */
  keyPrefix: string;
  initial: () => unknown;
  /** The stored value when it has the right shape, else undefined. */
  read: (stored: unknown) => unknown;
  /** "debounced" records are written 800 ms after the last edit; the others at once. */
  write: "now" | "debounced";
  /** Also written when the page unloads ("nonEmpty": only when the list is not empty). */
  onUnload?: "always" | "nonEmpty";
  /**
   * Where the record is also mirrored in a working file; the key is then a
   * transient copy that the reload reads first and removes.
   */
  file?: "charPhotos" | "locProfiles";
  /** How the record names slots by index, for the board operations' index map. */
  indexes?: "arcAnchors" | "entrySceneRefs" | "locationSceneRefs";
}

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const textMap = (v: unknown) =>
  isMap(v) ? Object.fromEntries(Object.entries(v).filter(([, x]) => typeof x === "string")) : undefined;
const recordList = (v: unknown) => (Array.isArray(v) ? v.filter(isMap) : undefined);

const spec = (
  keyPrefix: string,
  read: (v: unknown) => unknown,
  initial: () => unknown,
  write: ProjectRecordSpec["write"] = "now",
  extra: Partial<ProjectRecordSpec> = {},
): ProjectRecordSpec => ({ keyPrefix, read, initial, write, ...extra });

export const projectRecordSchema: { readonly [K in ProjectRecordName]: ProjectRecordSpec } = {
  charProfiles: spec("pv-char-profiles-v1-", readCharProfiles, () => ({}), "debounced", { onUnload: "always", indexes: "entrySceneRefs" }),
  charNotes: spec("pv-char-notes-v1-", textMap, () => ({}), "debounced", { onUnload: "always" }),
  locProfiles: spec("pv-loc-profiles-v1-", readLocationProfiles, () => ({}), "debounced", {
    onUnload: "always",
    file: "locProfiles",
    indexes: "locationSceneRefs",
  }),
  charPhotos: spec("pv-char-photos-v1-", readCharPhotos, () => ({}), "now", { file: "charPhotos" }),
  charBios: spec("pv-char-bios-v1-", readCharBios, () => ({}), "debounced"),
  charFacts: spec("pv-char-facts-v1-", readCharFacts, () => ({}), "debounced", { indexes: "entrySceneRefs" }),
  charBackstory: spec("pv-char-backstory-v1-", readCharBackstory, () => ({}), "debounced", { indexes: "entrySceneRefs" }),
  extraChars: spec("pv-extra-chars-v1-", readNameList, () => []),
  extraLocs: spec("pv-extra-locs-v1-", readNameList, () => []),
  charOrder: spec("pv-char-order-v1-", readCharOrder, defaultCharacterOrder),
  charPillOrder: spec("pv-char-pill-order-v1-", readNameList, () => []),
  storyQuestions: spec("pv-story-questions-v1-", readStoryQuestions, () => [], "now", { onUnload: "nonEmpty", indexes: "arcAnchors" }),
  plantPayoffs: spec("pp_v1_", readPlantPayoffs, () => [], "now", { onUnload: "nonEmpty", indexes: "arcAnchors" }),
  knowledgeItems: spec("kn_v1_", readKnowledgeItems, () => [], "now", { onUnload: "nonEmpty", indexes: "arcAnchors" }),
  cmmState: spec("pv-cmm-v1-", readCmmState, () => ({ groups: [], links: [] })),
  relTree: spec("pv-reltree-v1-", readRelTree, () => ({ relationships: [], charTitles: {}, nodePositions: {}, clusters: [] })),
  charColors: spec("pv-char-colors-v1-", textMap, () => ({})),
  chapterActMap: spec("pv-chapter-act-map-v1-", textMap, () => ({})),
  storyDateZones: spec("pv-story-date-zones-v1-", recordList, () => []),
};

export const projectRecordNames = Object.keys(projectRecordSchema) as ProjectRecordName[];

export function recordKey(name: ProjectRecordName, projectKey: string): string {
  return projectRecordSchema[name].keyPrefix + projectKey;
}

export function emptyProjectRecords(): ProjectRecords {
  return Object.fromEntries(projectRecordNames.map((name) => [name, projectRecordSchema[name].initial()])) as unknown as ProjectRecords;
}

/** A record's stored value with the right shape, or its default. */
export function readProjectRecord(name: ProjectRecordName, stored: unknown): unknown {
  const read = projectRecordSchema[name].read(stored);
  return read === undefined ? projectRecordSchema[name].initial() : read;
}
