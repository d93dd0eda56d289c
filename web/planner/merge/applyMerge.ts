// Applies exactly the ticked merge items to the owner's records and boards:
// each item adds or replaces only the records it names. Slots the
// collaborator added past the end of the owner's board are appended.

import type { Board } from "../model/boardRecord";
import type { ProjectRecords } from "../model/projectRecords";
import { isSafeId } from "../model/storageKeys";
import { isImageDataUrl } from "../characters/characterRecords";
import type { ProjectFile } from "../projects/projectFile";
import { slotFields } from "./baseSnapshot";
import type { MergeDiffItem } from "./mergeDiff";

type Json = { readonly [key: string]: unknown };
const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);
const mapOf = (v: unknown): Json => (isMap(v) ? v : {});
const listOf = (v: unknown): readonly unknown[] => (Array.isArray(v) ? v : []);
const own = (map: unknown, key: string): unknown => (isMap(map) && Object.hasOwn(map, key) ? map[key] : undefined);
const idOf = (v: unknown) => (isMap(v) && (typeof v.id === "string" || typeof v.id === "number") ? String(v.id) : "");
/** The map with one own key set; "__proto__" is a key like any other. */
const withKey = (map: unknown, key: string, value: unknown): Json => {
  const next: Record<string, unknown> = { ...mapOf(map) };
  Object.defineProperty(next, key, { value, enumerable: true, writable: true, configurable: true });
  return next;
};
const photoOf = (v: unknown): string | null => (isImageDataUrl(v) ? (v as string) : null);
/** A slot or stacked card's photo from the copy: kept only when it holds image data. */
const slotPhotoOf = (v: unknown): unknown => (isMap(v) && isImageDataUrl(v.dataUrl) ? v : null);
const cleanPhotos = (field: string, value: unknown): unknown => {
  if (field === "slotPhotos") return slotPhotoOf(value);
  if (field === "stackPhotos") return Array.isArray(value) ? value.map(slotPhotoOf) : null;
  return value;
};

export interface MergeTarget {
  records: ProjectRecords;
  boards: Board[];
}

export interface MergeResult extends MergeTarget {
  /** Ids of the boards added or patched. */
  boardsChanged: string[];
}

/** The ids of `list`'s records named by `ids`, appended to `into` where they are not there yet. */
function appendById(into: readonly unknown[], list: readonly unknown[], ids: readonly string[]): unknown[] {
  const have = new Set(into.map(idOf));
  return [...into, ...list.filter((entry) => ids.includes(idOf(entry)) && !have.has(idOf(entry)))];
}

function patchSlots(board: Board, from: Board, slots: readonly string[]): Board {
  const record: Record<string, unknown> = { ...board };
  const count = listOf(board.slotIds).length;
  const indices = slots.map(Number).filter((i) => Number.isInteger(i) && i >= 0 && i < listOf(from.slotIds).length);
  const appended = indices.filter((i) => i >= count).sort((a, b) => a - b);
  for (const field of slotFields) {
    const source = own(from, field);
    const values = [...listOf(own(board, field))];
    while (values.length < count) values.push(null);
    for (const i of indices) if (i < count) values[i] = cleanPhotos(field, listOf(source)[i] ?? null);
    for (const i of appended) values.push(cleanPhotos(field, listOf(source)[i] ?? null));
    record[field] = values;
  }
  return record as unknown as Board;
}

const structureFields = ["actMarkers", "actLabels", "chapterOrder", "chapterSlotOrder", "chapterColorMap", "chapterTitles"] as const;

export function applyMergeItems(target: MergeTarget, copy: ProjectFile, items: readonly MergeDiffItem[]): MergeResult {
  const r = { ...target.records } as { -readonly [K in keyof ProjectRecords]: ProjectRecords[K] };
  let boards = [...target.boards];
  const boardsChanged = new Set<string>();

  for (const item of items) {
    const name = item.subject ?? "";
    const ids = item.affected ?? [];
    switch (item.kind) {
      case "char-new": {
        r.charProfiles = withKey(r.charProfiles, name, own(copy.charProfiles, name) ?? []);
        for (const [key, from] of [["charNotes", copy.charNotes], ["charBios", copy.charBios], ["charFacts", copy.charFacts], ["charBackstory", copy.charBackstory], ["charColors", copy.charColors]] as const) {
          const value = own(from, name);
          if (value !== undefined) r[key] = withKey(r[key], name, value) as never;
        }
        const photo = photoOf(own(copy.charPhotos, name));
        if (photo) r.charPhotos = withKey(r.charPhotos, name, photo) as ProjectRecords["charPhotos"];
        if (!Object.hasOwn(mapOf(copy.charProfiles), name) && !r.extraChars.includes(name)) r.extraChars = [...r.extraChars, name];
        break;
      }
      case "char-entries":
        r.charProfiles = withKey(r.charProfiles, name, appendById(listOf(own(r.charProfiles, name)), listOf(own(copy.charProfiles, name)), ids));
        break;
      case "char-facts":
        r.charFacts = withKey(r.charFacts, name, appendById(listOf(own(r.charFacts, name)), listOf(own(copy.charFacts, name)), ids));
        break;
      case "char-backstory":
        r.charBackstory = withKey(r.charBackstory, name, appendById(listOf(own(r.charBackstory, name)), listOf(own(copy.charBackstory, name)), ids));
        break;
      case "char-bio":
        r.charBios = withKey(r.charBios, name, own(copy.charBios, name) ?? null);
        break;
      case "char-notes":
        if (typeof own(copy.charNotes, name) === "string") r.charNotes = withKey(r.charNotes, name, own(copy.charNotes, name)) as ProjectRecords["charNotes"];
        break;
      case "char-color":
        r.charColors = withKey(r.charColors, name, String(own(copy.charColors, name) ?? "")) as ProjectRecords["charColors"];
        break;
      case "char-photo": {
        const photo = photoOf(own(copy.charPhotos, name));
        if (photo) r.charPhotos = withKey(r.charPhotos, name, photo) as ProjectRecords["charPhotos"];
        break;
      }
      case "loc-new": {
        const profile = own(copy.locationProfiles, name);
        if (profile !== undefined) r.locProfiles = withKey(r.locProfiles, name, { ...mapOf(profile), photo: photoOf(mapOf(profile).photo) });
        else if (!r.extraLocs.includes(name)) r.extraLocs = [...r.extraLocs, name];
        break;
      }
      case "loc-entries": {
        const mine = own(r.locProfiles, name);
        if (isMap(mine)) r.locProfiles = withKey(r.locProfiles, name, { ...mine, entries: appendById(listOf(mine.entries), listOf(mapOf(own(copy.locationProfiles, name)).entries), ids) });
        break;
      }
      case "loc-notes":
      case "loc-photo": {
        const mine = own(r.locProfiles, name);
        const theirs = mapOf(own(copy.locationProfiles, name));
        if (!isMap(mine)) break;
        const patch = item.kind === "loc-notes" ? { notes: typeof theirs.notes === "string" ? theirs.notes : "" } : { photo: photoOf(theirs.photo) ?? mine.photo };
        r.locProfiles = withKey(r.locProfiles, name, { ...mine, ...patch });
        break;
      }
      case "sq-new":
        r.storyQuestions = appendById(r.storyQuestions, copy.storyQuestions, ids) as Json[];
        break;
      case "pp-new":
        r.plantPayoffs = appendById(r.plantPayoffs, copy.plantPayoffs, ids) as Json[];
        break;
      case "ki-new":
        r.knowledgeItems = appendById(r.knowledgeItems, copy.knowledgeItems, ids) as Json[];
        break;
      case "sq-changed":
      case "pp-changed":
      case "ki-changed": {
        const key = item.kind === "sq-changed" ? "storyQuestions" : item.kind === "pp-changed" ? "plantPayoffs" : "knowledgeItems";
        const theirs = listOf(copy[key]).find((x) => idOf(x) === ids[0]);
        if (theirs) r[key] = r[key].map((x) => (idOf(x) === ids[0] ? (theirs as Json) : x));
        break;
      }
      case "cmm-group-new":
      case "cmm-link-new":
      case "cmm-focus-new": {
        const key = item.kind === "cmm-group-new" ? "groups" : item.kind === "cmm-link-new" ? "links" : "focusItems";
        r.cmmState = { ...r.cmmState, [key]: appendById(listOf(r.cmmState[key]), listOf(mapOf(copy.cmmState)[key]), ids) };
        break;
      }
      case "rel-changed":
        if (isMap(copy.charRelTree)) r.relTree = copy.charRelTree;
        break;
      case "timeline":
        if (Array.isArray(copy.storyDateZones)) r.storyDateZones = copy.storyDateZones;
        break;
      case "chapter-act-map":
        if (isMap(copy.chapterActMap)) r.chapterActMap = copy.chapterActMap as ProjectRecords["chapterActMap"];
        break;
      case "board-new": {
        const board = copy.planners.find((b) => b.id === name);
        if (!board || !isSafeId(board.id) || boards.some((b) => b.id === board.id)) break;
        const slotPhotos = board.id === copy.activeId ? (copy.slotPhotos ?? null) : board.slotPhotos;
        const stackPhotos = board.id === copy.activeId ? (copy.stackPhotos ?? null) : board.stackPhotos;
        boards = [
          ...boards,
          { ...board, slotPhotos: listOf(slotPhotos).map(slotPhotoOf), stackPhotos: listOf(stackPhotos).map((s) => cleanPhotos("stackPhotos", s)) } as Board,
        ];
        boardsChanged.add(board.id);
        break;
      }
      case "slot-changed":
      case "board-structure": {
        const from = copy.planners.find((b) => b.id === name);
        const at = boards.findIndex((b) => b.id === name);
        if (!from || at < 0) break;
        let board = boards[at];
        if (item.kind === "slot-changed") {
          // The copy's active board keeps its photos beside the board in the file.
          const source = from.id === copy.activeId ? { ...from, slotPhotos: copy.slotPhotos ?? from.slotPhotos, stackPhotos: copy.stackPhotos ?? from.stackPhotos } : from;
          board = patchSlots(board, source, ids);
        } else {
          const patch: Record<string, unknown> = {};
          for (const field of structureFields) patch[field] = own(from, field) ?? null;
          board = { ...board, ...patch } as Board;
        }
        boards = boards.map((b, i) => (i === at ? board : b));
        boardsChanged.add(name);
        break;
      }
    }
  }
  return { records: r, boards, boardsChanged: [...boardsChanged] };
}
