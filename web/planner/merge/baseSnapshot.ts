// The fingerprint a collaboration copy carries of the project as it was when
// the copy was made: ids of every record, short hashes of what can change,
// and per board one hash per slot. Copies made by one build are compared by
// another, so the parts, their order and their text forms are fixed.

import type { Board, JsonRecord } from "../records/boardRecord";
import { hashString36, jsonText } from "../records/textFormat";
import type { ProjectFile } from "../projects/projectFile";

type Json = { readonly [key: string]: unknown };

const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);
const mapOf = (v: unknown): Json => (isMap(v) ? v : {});
const listOf = (v: unknown): readonly unknown[] => (Array.isArray(v) ? v : []);
const idOf = (v: unknown): string => (isMap(v) && (typeof v.id === "string" || typeof v.id === "number") ? String(v.id) : "");
const idsOf = (v: unknown): string[] => listOf(v).map(idOf);
/** Per own key of the map, the value made of its entry. */
const perKey = <T,>(map: unknown, value: (entry: unknown, key: string) => T): Record<string, T> =>
  Object.fromEntries(Object.entries(mapOf(map)).map(([key, entry]) => [key, value(entry, key)]));

export interface BoardFingerprint {
  id: string;
  name: string;
  slotCount: number;
  slotHashes: string[];
  actMarkersJson: string;
  actLabelsJson: string | null;
  plannerNotesHash: string;
  writingStyle: string | null;
  chapterStructureHash: string;
  stickyNoteIds: string[];
  targetWordCount: number | null;
  actZonesHash: string;
  storyMarkersHash: string;
}

export interface BaseSnapshot {
  charKeys: string[];
  charEntryIds: Record<string, string[]>;
  charNoteHashes: Record<string, string>;
  charBioHashes: Record<string, string | null>;
  charFactIds: Record<string, string[]>;
  charBackstoryIds: Record<string, string[]>;
  charColorValues: Record<string, unknown>;
  charPhotoPresent: Record<string, boolean>;
  extraCharKeys: string[];
  locationKeys: string[];
  locationEntryIds: Record<string, string[]>;
  locationNoteHashes: Record<string, string>;
  locationPhotoPresent: Record<string, boolean>;
  extraLocationKeys: string[];
  sqIds: string[];
  sqHashes: Record<string, string>;
  ppIds: string[];
  ppHashes: Record<string, string>;
  cmmGroupIds: string[];
  cmmLinkIds: string[];
  cmmFocusItemIds: string[];
  charRelTreeHash: string | null;
  knowledgeItemIds: string[];
  knowledgeItemHashes: Record<string, string>;
  arcSnapshotIds: string[];
  customTemplateIds: string[];
  beatSnapshotKeys: string[];
  storyDateZonesHash: string;
  chapterActMapHash: string;
  plannerIds: string[];
  planners: Record<string, BoardFingerprint>;
}

/** A plain value as text: null and missing as the empty text. */
const plain = (v: unknown): string => (v === null || v === undefined ? "" : typeof v === "string" ? v : String(v));
/** A value's JSON text, "null" when missing. */
const json = (v: unknown): string => (v === undefined ? "null" : jsonText(v));
const at = (list: unknown, i: number): unknown => (Array.isArray(list) ? list[i] : undefined);

const perSlotParts = [
  "slotIds", "notes", "titles", "statuses", "sceneColors", "scenePurposes", "sceneChars", "slotLocations",
  "slotDateValues", "slotDates", "slotSynopses", "beatDescs", "slotChapterTags", "slotModes", "slotPovChars",
  "slotWordCounts", "slotSwt", "slotActTags", "slotPhotos", "slotCharMotivations", "chapterTitles",
] as const;
const jsonSlotParts = new Set<string>(["scenePurposes", "sceneChars", "slotSwt", "slotCharMotivations"]);

/** The per-stack fields of a slot, in the fingerprint's order; each slot's element is written as JSON. */
const stackParts = [
  "slotStacks", "stackTitles", "stackNotes", "stackStatuses", "stackChars", "stackColors", "stackLocations",
  "stackPovChars", "stackWordCounts", "stackModes", "stackActTags", "stackChapterTags", "stackChapterExclude",
  "stackDateValues",
] as const;

/** The hash of slot i's 36 parts joined by NUL characters. */
export function slotFingerprint(board: Board, i: number): string {
  const record = board as unknown as Json;
  const parts: string[] = perSlotParts.map((field) => {
    const value = at(record[field], i);
    if (field === "slotPhotos") return value ? "1" : "0";
    return jsonSlotParts.has(field) ? json(value) : plain(value);
  });
  for (const field of stackParts) parts.push(json(at(record[field], i)));
  parts.push(json(listOf(at(record.stackPhotos, i)).map((photo) => (photo ? "1" : "0"))));
  return hashString36(parts.join("\u0000"));
}

/** The list without its empty entries after the last one; a list of nothing but empty entries is no list. */
function withoutTrailingEmpty(list: unknown): unknown {
  if (!Array.isArray(list)) return list;
  let end = list.length;
  while (end > 0 && (list[end - 1] === null || list[end - 1] === undefined)) end--;
  return end > 0 ? list.slice(0, end) : undefined;
}

export function boardFingerprint(board: Board): BoardFingerprint {
  const slotCount = listOf(board.slotIds).length;
  return {
    id: board.id,
    name: board.name,
    slotCount,
    slotHashes: Array.from({ length: slotCount }, (_, i) => slotFingerprint(board, i)),
    actMarkersJson: json(board.actMarkers),
    actLabelsJson: board.actLabels ? jsonText(board.actLabels) : null,
    plannerNotesHash: board.plannerNotes ? hashString36(board.plannerNotes) : "",
    writingStyle: board.writingStyle ?? null,
    // Track titles without the empty entries after the last one: a copy whose lists are only longer has the same structure.
    chapterStructureHash: hashString36(
      [board.chapterOrder, board.chapterSlotOrder, board.chapterBeatOrder, board.chapterColorMap, withoutTrailingEmpty(board.chapterTitles)].map(json).join("\u0000"),
    ),
    stickyNoteIds: idsOf(board.stickyNotes),
    targetWordCount: board.targetWordCount ?? null,
    actZonesHash: hashString36(`${json(board.actZones)}\u0000${json(board.actZoneBoundaries)}`),
    storyMarkersHash: hashString36(json(board.storyMarkers)),
  };
}

const hashesById = (list: unknown) => Object.fromEntries(listOf(list).map((item) => [idOf(item), hashString36(jsonText(item))]));

export function makeBaseSnapshot(file: ProjectFile): BaseSnapshot {
  const cmm = mapOf(file.cmmState);
  const charNotes = mapOf(file.charNotes);
  const charBios = mapOf(file.charBios);
  const charPhotos = mapOf(file.charPhotos);
  return {
    charKeys: Object.keys(mapOf(file.charProfiles)),
    charEntryIds: perKey(file.charProfiles, idsOf),
    charNoteHashes: perKey(file.charProfiles, (_, name) => {
      const notes = Object.hasOwn(charNotes, name) ? charNotes[name] : undefined;
      return typeof notes === "string" && notes ? hashString36(notes) : "";
    }),
    charBioHashes: perKey(file.charProfiles, (_, name) =>
      Object.hasOwn(charBios, name) && charBios[name] != null ? hashString36(jsonText(charBios[name])) : null,
    ),
    charFactIds: perKey(file.charFacts, idsOf),
    charBackstoryIds: perKey(file.charBackstory, idsOf),
    charColorValues: { ...mapOf(file.charColors) },
    charPhotoPresent: perKey(file.charProfiles, (_, name) => Object.hasOwn(charPhotos, name) && !!charPhotos[name]),
    extraCharKeys: [...listOf(file.extraChars).map(plain)],
    locationKeys: Object.keys(mapOf(file.locationProfiles)),
    locationEntryIds: perKey(file.locationProfiles, (p) => idsOf(mapOf(p).entries)),
    locationNoteHashes: perKey(file.locationProfiles, (p) => {
      const notes = mapOf(p).notes;
      return typeof notes === "string" && notes ? hashString36(notes) : "";
    }),
    locationPhotoPresent: perKey(file.locationProfiles, (p) => !!mapOf(p).photo),
    extraLocationKeys: [...listOf(file.extraLocations).map(plain)],
    sqIds: idsOf(file.storyQuestions),
    sqHashes: hashesById(file.storyQuestions),
    ppIds: idsOf(file.plantPayoffs),
    ppHashes: hashesById(file.plantPayoffs),
    cmmGroupIds: idsOf(cmm.groups),
    cmmLinkIds: idsOf(cmm.links),
    cmmFocusItemIds: idsOf(cmm.focusItems),
    charRelTreeHash: file.charRelTree == null ? null : hashString36(jsonText(file.charRelTree)),
    knowledgeItemIds: idsOf(file.knowledgeItems),
    knowledgeItemHashes: hashesById(file.knowledgeItems),
    arcSnapshotIds: idsOf(file.snapshots),
    customTemplateIds: idsOf(file.customTemplates),
    beatSnapshotKeys: Object.keys(mapOf(file.beatSnapshots)),
    storyDateZonesHash: hashString36(jsonText(file.storyDateZones ?? [])),
    chapterActMapHash: hashString36(jsonText(file.chapterActMap ?? {})),
    plannerIds: file.planners.map((b) => b.id),
    planners: Object.fromEntries(file.planners.map((b) => [b.id, boardFingerprint(b)])),
  };
}

/** A base snapshot read from a file: the object when it has the snapshot's lists, else null. */
export function readBaseSnapshot(value: JsonRecord | null | undefined): BaseSnapshot | null {
  if (!isMap(value) || !Array.isArray(value.plannerIds) || !isMap(value.planners)) return null;
  return value as unknown as BaseSnapshot;
}
