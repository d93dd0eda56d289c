// Applies exactly the ticked merge items to the owner's records and boards:
// each item adds or replaces only the records it names. A board's items go
// through the board operations' index map: patched scenes take the copy's
// values, the collaborator's added scenes are inserted after the board's last
// slot, and the shown board is merged in its page state, where the merge is
// one undo step.

import { withSlotValues } from "../board/boardValues";
import { applySlotMap, insertionMap, type IndexedState, type SlotValues } from "../board/indexMap";
import type { Board } from "../records/boardRecord";
import { boardRecordFromState, boardStateFromRecord, slotFields, stackFields, type BoardState, type BoardStateField } from "../records/boardSchema";
import type { PlacedCard } from "../records/cardIdentity";
import type { ProjectRecords } from "../records/projectRecords";
import { isSafeId } from "../storage/storageKeys";
import { isPhotoDataUrl } from "../records/photoData";
import type { ProjectFile } from "../projects/projectFile";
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
const photoOf = (v: unknown): string | null => (isPhotoDataUrl(v) ? (v as string) : null);
/** A slot or stacked card's photo from the copy: kept only when it holds image data. */
const slotPhotoOf = (v: unknown): unknown => (isMap(v) && isPhotoDataUrl(v.dataUrl) ? v : null);
const cleanPhotos = (field: string, value: unknown): unknown => {
  if (field === "slotPhotos") return slotPhotoOf(value);
  if (field === "stackPhotos") return Array.isArray(value) ? value.map(slotPhotoOf) : null;
  return value;
};

/** The owner's project as the diff read it: the story of each board, the slots the items name by index. */
export interface MergeTarget {
  records: ProjectRecords;
  /** Every board; the shown one as the autosave last stored it. */
  boards: Board[];
  /** The shown board's page state; its items are merged there rather than into its record. */
  shown?: IndexedState;
}

export interface MergeResult {
  records: ProjectRecords;
  boards: Board[];
  /** The shown board's page state after the merge, when an item changed it. */
  shown: IndexedState | null;
  /** Ids of the boards added or patched. */
  boardsChanged: string[];
}

/** The ids of `list`'s records named by `ids`, appended to `into` where they are not there yet. */
function appendById(into: readonly unknown[], list: readonly unknown[], ids: readonly string[]): unknown[] {
  const have = new Set(into.map(idOf));
  return [...into, ...list.filter((entry) => ids.includes(idOf(entry)) && !have.has(idOf(entry)))];
}

/** The copy's board with its photos (the copy's active board keeps them beside the board), image data only. */
function copyBoard(copy: ProjectFile, board: Board): Board {
  const photos = board.id === copy.activeId ? { slotPhotos: copy.slotPhotos ?? board.slotPhotos, stackPhotos: copy.stackPhotos ?? board.stackPhotos } : board;
  return {
    ...board,
    slotPhotos: listOf(photos.slotPhotos).map(slotPhotoOf) as Board["slotPhotos"],
    stackPhotos: listOf(photos.stackPhotos).map((cell) => cleanPhotos("stackPhotos", cell)) as Board["stackPhotos"],
  };
}

const cardsField = new Set<BoardStateField>(["slots", "stackSlots"]);

/** Slot i of the copy's board, every per-slot and per-stack field; a card that is the owner's own card there keeps its uid. */
function copySlotValues(theirs: BoardState, mine: BoardState | null, i: number): SlotValues {
  const values: SlotValues = {};
  for (const field of [...slotFields, ...stackFields]) values[field] = (theirs[field] as readonly unknown[])[i] ?? null;
  const same = (a: PlacedCard | null | undefined, b: PlacedCard | null | undefined) => (a && b && a.id === b.id ? b : a ?? null);
  if (mine) {
    values.slots = same(theirs.slots[i], mine.slots[i]);
    const stack = theirs.stackSlots[i];
    values.stackSlots = stack ? stack.map((card, j) => same(card, mine.stackSlots[i]?.[j])) : null;
  }
  for (const field of cardsField) if (values[field] === undefined) values[field] = null;
  return values;
}

const structureFields = ["actMarkers", "actLabels", "chapterOrder", "chapterSlotOrder", "chapterColorMap"] as const;

/** One board's items applied to its state: patched scenes, added scenes after its last slot, then its structure. */
function mergeBoardState(state: IndexedState, from: Board, items: readonly MergeDiffItem[]): IndexedState {
  const theirs = boardStateFromRecord(from);
  const theirCount = listOf(from.slotIds).length;
  const slotsOf = (item: MergeDiffItem) => (item.affected ?? []).map(Number).filter((i) => Number.isInteger(i) && i >= 0 && i < theirCount);
  let next = state;
  const count = state.board.slots.length;
  for (const item of items.filter((i) => i.kind === "slot-changed")) {
    let board = next.board;
    for (const i of slotsOf(item)) if (i < count) board = withSlotValues(board, i, copySlotValues(theirs, board, i));
    next = { ...next, board };
  }
  const added = [...new Set(items.filter((i) => i.kind === "slot-added").flatMap(slotsOf))].filter((i) => i >= count).sort((a, b) => a - b);
  if (added.length > 0) {
    const at = next.board.slots.length;
    const values = new Map(added.map((i, n) => [at + n, copySlotValues(theirs, null, i)] as const));
    next = applySlotMap(next, insertionMap(at, at, added.length), values);
  }
  if (items.some((i) => i.kind === "board-structure")) {
    const patch: Record<string, unknown> = {};
    for (const field of structureFields) patch[field] = theirs[field];
    const length = next.board.slots.length;
    patch.chapterTitles = Array.from({ length }, (_, i) => (i < theirCount ? (theirs.chapterTitles[i] ?? null) : (next.board.chapterTitles[i] ?? null)));
    next = { ...next, board: { ...next.board, ...patch } as BoardState };
  }
  return next;
}

/** A board not shown, merged: the fields it or the copy's board has, so the stored board keeps its own shape. */
function mergedRecord(record: Board, from: Board, board: BoardState): Board {
  const given = (field: string) => (record as unknown as Json)[field] !== undefined || (from as unknown as Json)[field] !== undefined;
  const built = Object.entries(boardRecordFromState(record, board)).filter(([field]) => field === "slotIds" || given(field));
  return Object.fromEntries(built) as unknown as Board;
}

const boardItemKinds = new Set<MergeDiffItem["kind"]>(["slot-changed", "slot-added", "board-structure"]);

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
        boards = [...boards, copyBoard(copy, board)];
        boardsChanged.add(board.id);
        break;
      }
      case "slot-changed":
      case "slot-added":
      case "board-structure":
        break;
    }
  }

  // Each patched board's items together, through the index map.
  let shown: IndexedState | null = null;
  for (const id of new Set(items.filter((i) => boardItemKinds.has(i.kind)).map((i) => i.subject ?? ""))) {
    const from = copy.planners.find((b) => b.id === id);
    const at = boards.findIndex((b) => b.id === id);
    if (!from || at < 0) continue;
    const boardItems = items.filter((i) => boardItemKinds.has(i.kind) && i.subject === id);
    if (target.shown && target.shown.activeId === id) {
      shown = mergeBoardState({ ...target.shown, records: r }, copyBoard(copy, from), boardItems);
      Object.assign(r, shown.records);
    } else {
      const record = boards[at];
      const board = boardStateFromRecord(record, listOf(record.slotIds).length);
      const merged = mergeBoardState({ activeId: id, board, records: r, collapsedTracks: [], templateStartSlot: null }, copyBoard(copy, from), boardItems);
      boards = boards.map((b, i) => (i === at ? mergedRecord(record, from, merged.board) : b));
    }
    boardsChanged.add(id);
  }
  return { records: r, boards, shown, boardsChanged: [...boardsChanged] };
}
