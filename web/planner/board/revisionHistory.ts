// The revision history of each board: whenever the board's shape settles
// for 1.5 s after a change, an entry of its cards, titles, notes, stages,
// colours, characters, locations, chapters, acts and guide curve is recorded,
// labelled by what changed, at most 20 per board, in the board's working
// files. Restoring an entry carries every other array and every index-bearing
// value along with the slots it brings back, so stacks, photos and arc
// anchors stay on their scenes.

import { applySlotMap, slotMap } from "./indexMap";
import { applyBoardToState } from "../store/applyBoard";
import type { Board } from "../records/boardRecord";
import { boardRecordFromState, type BoardState } from "../records/boardSchema";
import { placeStoredCard, type PlacedCard } from "../records/cardIdentity";
import { isNoSpaceError, vantryReadJson, vantryRemoveFile, vantryWriteJsonText } from "../../platform/desktopBridge";
import { removeSegmentRange } from "../storage/fileJournal";
import { historyHeadText, readHistoryHead, readHistorySegments } from "../storage/historySegments";
import { readJson, removeKey } from "../storage/localStore";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { legacyHistoryKeyPrefix, projectFiles } from "../storage/storageKeys";
import { raiseStorageFull } from "../storage/storageFull";
import { shareTexts } from "../text/sharedTexts";
import { createValueStore, type ValueStore } from "../store/valueStore";
import { orderedWritesDone, queueOrderedWrite } from "../storage/workingFiles";

const revisionSettleMs = 1500;
const revisionLimit = 20;

/** The board's shape as a revision records it. */
export interface RevisionFields {
  slotIds: (number | null)[];
  titles: (string | null)[];
  notes: (string | null)[];
  statuses: (string | null)[];
  slotColors: (string | null)[];
  slotChars: (readonly string[] | null)[];
  slotLocations: (string | null)[];
  slotChapterTags: (string | null)[];
  actMarkers: number[];
  guideCurve: readonly (number | null)[] | null;
  chapterOrder: string[];
}

export interface RevisionEntry extends RevisionFields {
  ts: number;
  label: string;
  /**
   * The run-time uid of each slot's card when the entry was made, so that a
   * restore in the same run finds each card's own slot even among cards with
   * the same id. Absent in older entries and useless after a reload.
   */
  slotUids?: (string | null)[];
}

/** Page-state fields whose change starts the settle timer. */
const watched = [
  "slots", "slotTitles", "slotNotes", "statuses", "sceneColors", "slotChars", "slotLocations", "slotChapterTags",
  "actMarkers", "chapterOrder",
] as const satisfies readonly (keyof BoardState)[];

function activeRecord(state: PlannerState): Board | undefined {
  return state.planners.find((b) => b.id === state.activeId);
}

export function revisionFields(state: PlannerState): RevisionFields {
  const b = state.board;
  return {
    slotIds: b.slots.map((card) => card?.id ?? null),
    titles: [...b.slotTitles],
    notes: [...b.slotNotes],
    statuses: [...b.statuses],
    slotColors: [...b.sceneColors],
    slotChars: [...b.slotChars],
    slotLocations: [...b.slotLocations],
    slotChapterTags: [...b.slotChapterTags],
    actMarkers: [...b.actMarkers],
    guideCurve: activeRecord(state)?.guideCurve ?? null,
    chapterOrder: [...b.chapterOrder],
  };
}

const fieldsOf = (entry: RevisionFields): RevisionFields => ({
  slotIds: entry.slotIds,
  titles: entry.titles,
  notes: entry.notes,
  statuses: entry.statuses,
  slotColors: entry.slotColors,
  slotChars: entry.slotChars,
  slotLocations: entry.slotLocations,
  slotChapterTags: entry.slotChapterTags,
  actMarkers: entry.actMarkers,
  guideCurve: entry.guideCurve ?? null,
  chapterOrder: entry.chapterOrder,
});

/**
 * Whether two values read the same once written as JSON (a missing array
 * element or member reads as null or as absent), compared member by member:
 * a long board's notes run to megabytes, too much to write out at each settle.
 */
function sameAsJson(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (a === null || a === undefined || b === null || b === undefined) return (a ?? null) === (b ?? null);
  if (typeof a !== "object" || typeof b !== "object") return false;
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!sameAsJson(a[i], b[i])) return false;
    return true;
  }
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const present = (o: Record<string, unknown>) => Object.keys(o).filter((key) => o[key] !== undefined);
  const keys = present(left);
  return keys.length === present(right).length && keys.every((key) => right[key] !== undefined && sameAsJson(left[key], right[key]));
}

/** Whether two revisions record the same board. */
const sameRevision = (a: RevisionFields, b: RevisionFields) => sameAsJson(fieldsOf(a), fieldsOf(b));

const differs = (a: unknown, b: unknown) => !sameAsJson(a, b);

/** What changed since the newest entry; the first rule that applies wins. */
export function revisionLabel(newest: RevisionFields | undefined, next: RevisionFields): string {
  if (!newest) return "Initial snapshot";
  const before = newest.slotIds?.length ?? 0;
  if (next.slotIds.length > before) return "Added stack";
  if (next.slotIds.length < before) return "Removed stack";
  const rules: [keyof RevisionFields, string][] = [
    ["slotIds", "Moved stack"],
    ["actMarkers", "Changed act structure"],
    ["slotChars", "Updated characters"],
    ["slotColors", "Changed colour"],
    ["slotLocations", "Updated location"],
    ["slotChapterTags", "Updated chapters"],
    ["titles", "Edited title"],
    ["notes", "Edited notes"],
  ];
  return rules.find(([field]) => differs(newest[field], next[field]))?.[1] ?? "Updated arc";
}

/**
 * The history file's text: the JSON of the list, each entry's notes last.
 * Entries hold mostly the same notes, so each distinct note is written out
 * once however many entries hold it, and nothing of it is kept afterwards.
 */
export function historyText(history: readonly RevisionEntry[]): string {
  const noteTexts = new Map<string, string>();
  const noteText = (note: unknown) => {
    if (typeof note !== "string") return JSON.stringify(note ?? null);
    let text = noteTexts.get(note);
    if (text === undefined) {
      text = JSON.stringify(note);
      noteTexts.set(note, text);
    }
    return text;
  };
  const entryText = ({ notes, ...fields }: RevisionEntry) => {
    const head = JSON.stringify(fields).slice(0, -1);
    const list = Array.isArray(notes) ? `[${Array.from(notes, noteText).join(",")}]` : "null";
    return `${head}${head.length > 1 ? "," : ""}"notes":${list}}`;
  };
  return `[${history.map(entryText).join(",")}]`;
}

/** The history with an entry appended, keeping the newest 20. */
export function appendRevision(history: readonly RevisionEntry[], entry: RevisionEntry): RevisionEntry[] {
  return [...history, entry].slice(-revisionLimit);
}

const isEntry = (v: unknown): v is RevisionEntry =>
  typeof v === "object" && v !== null && Array.isArray((v as RevisionEntry).slotIds);

// Writing the whole history at each settle would copy every entry's notes
// each time. Each new entry is written instead as its changes against the
// entry before it, to a small segment of its own beside the history file;
// once the steps outgrow `stepsFileMost` the history file is written whole
// and the segments it took in are removed. A reload reads the history file,
// then each step that follows its newest entry: those of the single steps
// file earlier builds wrote, then those of the segments in order.

const listFields = [
  "slotIds", "titles", "notes", "statuses", "slotColors", "slotChars", "slotLocations", "slotChapterTags", "actMarkers",
  "chapterOrder",
] as const satisfies readonly (keyof RevisionFields)[];

type ListField = (typeof listFields)[number];

/** Where a list's changed stretch starts, how many items it replaced, and the items now there. */
type Splice = [start: number, removed: number, items: unknown[]];

/** An entry as the steps file keeps it: what changed since the entry before. */
interface RevisionStep {
  ts: number;
  label: string;
  /** The `ts` of the entry it follows; null for a history's first. */
  after: number | null;
  splices: Partial<Record<ListField, Splice>>;
  /** Present when the guide curve changed. */
  guideCurve?: readonly (number | null)[] | null;
}

/** Characters of steps after which the history file is written whole. */
const stepsFileMost = 1 << 20;
/** Steps after which it is written whole however small they are, so a reload reads a bounded number of segments. */
const stepsMost = 256;

function spliceBetween(before: readonly unknown[], after: readonly unknown[]): Splice | null {
  const shorter = Math.min(before.length, after.length);
  let start = 0;
  while (start < shorter && sameAsJson(before[start], after[start])) start++;
  if (start === before.length && start === after.length) return null;
  let end = 0;
  while (end < shorter - start && sameAsJson(before[before.length - 1 - end], after[after.length - 1 - end])) end++;
  return [start, before.length - start - end, after.slice(start, after.length - end)];
}

/** The entry as its changes against the entry before it. */
function revisionStep(previous: RevisionEntry | undefined, entry: RevisionEntry): RevisionStep {
  const splices: RevisionStep["splices"] = {};
  for (const field of listFields) {
    const change = spliceBetween(previous?.[field] ?? [], entry[field] ?? []);
    if (change) splices[field] = change;
  }
  const step: RevisionStep = { ts: entry.ts, label: entry.label, after: previous?.ts ?? null, splices };
  if (!previous || differs(previous.guideCurve, entry.guideCurve)) step.guideCurve = entry.guideCurve ?? null;
  return step;
}

/** The entry a step makes of the one before it; null when the step does not fit it. */
function entryAfter(previous: RevisionEntry | undefined, step: RevisionStep): RevisionEntry | null {
  const lists = {} as Record<ListField, unknown[]>;
  for (const field of listFields) {
    const base = (previous?.[field] ?? []) as unknown[];
    const change = step.splices[field];
    if (!change) {
      lists[field] = base;
      continue;
    }
    const [start, removed, items] = change;
    if (start + removed > base.length) return null;
    lists[field] = [...base.slice(0, start), ...items, ...base.slice(start + removed)];
  }
  const guideCurve = "guideCurve" in step ? (step.guideCurve ?? null) : (previous?.guideCurve ?? null);
  return { ts: step.ts, label: step.label, ...(lists as unknown as RevisionFields), guideCurve };
}

const isCount = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 0;

function isStep(v: unknown): v is RevisionStep {
  if (typeof v !== "object" || v === null) return false;
  const step = v as RevisionStep;
  if (typeof step.ts !== "number" || typeof step.label !== "string" || !(step.after === null || typeof step.after === "number")) return false;
  if (typeof step.splices !== "object" || step.splices === null) return false;
  return Object.entries(step.splices).every(
    ([field, change]) =>
      (listFields as readonly string[]).includes(field) &&
      Array.isArray(change) && isCount(change[0]) && isCount(change[1]) && Array.isArray(change[2]),
  );
}

/**
 * The history the two files hold: the history file's entries, then each
 * stored step that follows the newest entry so far (steps the history file
 * already took in, or that follow nothing known, are passed over); the
 * newest 20 kept. `steps` are the steps taken, for the steps file.
 */
function historyWithSteps(entries: readonly RevisionEntry[], stored: unknown): { history: RevisionEntry[]; steps: RevisionStep[] } {
  let history = [...entries];
  const steps: RevisionStep[] = [];
  for (const step of Array.isArray(stored) ? stored : []) {
    if (!isStep(step)) continue;
    const newest = history[history.length - 1];
    if ((newest?.ts ?? null) !== step.after) continue;
    const entry = entryAfter(newest, step);
    if (!entry) continue;
    history = appendRevision(history, entry);
    steps.push(step);
  }
  return { history, steps };
}

function reportFailure(error: unknown): void {
  if (isNoSpaceError(error)) raiseStorageFull();
}

const write = (name: string, text: string) => vantryWriteJsonText(name, text, reportFailure);

interface HistoryFiles {
  list: string;
  /** The single steps file of earlier builds. */
  steps: string;
  head: string;
  segment: (n: number) => string | null;
}

function historyFiles(projectKey: string, boardId: string): HistoryFiles | null {
  const list = projectFiles.history(projectKey, boardId);
  const steps = projectFiles.historySteps(projectKey, boardId);
  const head = projectFiles.historyHead(projectKey, boardId);
  return list && steps && head ? { list, steps, head, segment: (n) => projectFiles.historySegment(projectKey, boardId, n) } : null;
}

/** A board's history as found, and where its writer goes on. */
interface FoundHistory {
  history: RevisionEntry[];
  /** The steps not yet in the history file. */
  steps: RevisionStep[];
  /** The oldest segment that may still be present. */
  from: number;
  /** The number the next segment gets. */
  next: number;
  /** Whether an earlier build's steps file is there. */
  stepsFile: boolean;
}

/** A board's history and steps: its files, else the legacy key (moved into the history file); the legacy key goes either way. */
async function loadBoardHistory(projectKey: string, boardId: string): Promise<FoundHistory> {
  await orderedWritesDone();
  const files = historyFiles(projectKey, boardId);
  const legacyKey = `${legacyHistoryKeyPrefix}${projectKey}_${boardId}`;
  const [stored, storedSteps, head] = files
    ? await Promise.all([vantryReadJson(files.list), vantryReadJson(files.steps), readHistoryHead(projectKey, boardId)])
    : [null, null, { from: 0, first: 0 }];
  const segments = files ? await readHistorySegments(projectKey, boardId, head.first) : [];
  const allSteps = [...(Array.isArray(storedSteps) ? storedSteps : []), ...segments.flat()];
  const where = { from: head.from, next: head.first + segments.length, stepsFile: storedSteps !== null };
  let found: FoundHistory;
  if (Array.isArray(stored)) {
    found = { ...historyWithSteps(stored.filter(isEntry), allSteps), ...where };
  } else {
    const legacy = readJson(legacyKey);
    if (Array.isArray(legacy) && legacy.length > 0) {
      found = { history: legacy.filter(isEntry), steps: [], ...where };
      if (files) queueOrderedWrite(() => write(files.list, historyText(found.history)));
    } else {
      found = { ...historyWithSteps([], allSteps), ...where };
    }
  }
  removeKey(legacyKey);
  return found;
}

/** The active board's history as the history panel shows it. */
export type RevisionHistoryStore = ValueStore<readonly RevisionEntry[]>;

/**
 * The steps of one board not yet in its history file, and how they are
 * written: as ordered writes, so a fold's history file and head are down
 * before the segments it took in are removed, and a board shown again reads
 * what its last writes left.
 */
function boardWriter(files: HistoryFiles, found: FoundHistory) {
  let { from, next, stepsFile } = found;
  // Each step's segment (-1 for one read back) and its length.
  let steps = found.steps.map((step) => ({ segment: -1, chars: JSON.stringify(step).length }));
  let folding = false;
  // A segment that failed to land leaves a gap a reload stops at: the next entry writes the history file whole.
  let broken = false;
  const writeSegment = async (n: number, text: string) => {
    const name = files.segment(n);
    if (!name || !(await write(name, `[${text}]`))) broken = true;
  };
  return (history: readonly RevisionEntry[], step: RevisionStep) => {
    const text = JSON.stringify(step);
    const segment = next++;
    steps.push({ segment, chars: text.length });
    const chars = steps.reduce((sum, s) => sum + s.chars, 0);
    if (folding || (chars <= stepsFileMost && steps.length <= stepsMost && !broken)) {
      queueOrderedWrite(() => writeSegment(segment, text));
      return;
    }
    folding = true;
    broken = false;
    const whole = historyText(history);
    queueOrderedWrite(async () => {
      try {
        // Until the history file and the head that moves past them are down, the steps stay in their segments.
        if (!(await write(files.list, whole)) || !(await write(files.head, historyHeadText({ from, first: segment + 1 })))) {
          await writeSegment(segment, text);
          return;
        }
        steps = steps.filter((s) => s.segment > segment);
        if (stepsFile) {
          await vantryRemoveFile(files.steps);
          stepsFile = false;
        }
        await removeSegmentRange(files.segment, from, segment);
        from = segment + 1;
        await write(files.head, historyHeadText({ from, first: from }));
      } finally {
        folding = false;
      }
    });
  };
}

/**
 * Starts the revision history of a mounted planner page. The returned
 * `history` holds the active board's entries; `stop` ends the recording.
 */
export function startRevisionHistory(
  store: PlannerStoreHandle,
  now: () => number = Date.now,
): { history: RevisionHistoryStore; stop: () => void } {
  const history = createValueStore<readonly RevisionEntry[]>([]);
  let lastRecorded: RevisionFields | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let loadTimer: ReturnType<typeof setTimeout> | undefined;
  // The history of the board now active; the settle waits for it.
  let ready: Promise<void> = Promise.resolve();
  let generation = 0;
  let writeEntry: ((history: readonly RevisionEntry[], step: RevisionStep) => void) | null = null;

  const isOpen = (s: PlannerState) => s.loaded && !s.loading && !s.startScreen && s.activeId !== null;

  const record = async () => {
    const mine = generation;
    await ready;
    const state = store.get();
    if (mine !== generation || !isOpen(state)) return;
    const fields = revisionFields(state);
    const entries = history.get();
    const newest = entries[entries.length - 1];
    // A board shown again as it was last recorded is no change.
    if ((lastRecorded && sameRevision(lastRecorded, fields)) || (newest && sameRevision(newest, fields))) {
      lastRecorded = fields;
      return;
    }
    const entry: RevisionEntry = {
      ts: now(),
      label: revisionLabel(newest, fields),
      ...fields,
      slotUids: state.board.slots.map((card) => card?.uid ?? null),
    };
    const next = appendRevision(entries, entry);
    lastRecorded = fields;
    history.set(next);
    writeEntry?.(next, revisionStep(newest, entry));
  };

  const settle = () => {
    clearTimeout(timer);
    timer = setTimeout(() => void record(), revisionSettleMs);
  };

  const showBoard = (state: PlannerState) => {
    clearTimeout(timer);
    clearTimeout(loadTimer);
    generation++;
    const mine = generation;
    lastRecorded = null;
    writeEntry = null;
    history.set([]);
    const { projectKey, activeId } = state;
    if (!projectKey || !activeId) return;
    const files = historyFiles(projectKey, activeId);
    // Read once the board has been shown a moment, not while it first paints:
    // a long board's history is many megabytes of JSON to parse.
    ready = new Promise<void>((resolve) => {
      loadTimer = setTimeout(resolve, revisionSettleMs);
    })
      .then(() => (mine === generation ? loadBoardHistory(projectKey, activeId) : null))
      .then((found) => {
        if (!found || mine !== generation) return;
        // The notes read back are copies of the board's own: a long book's would be held twice.
        shareTexts(found.history.map((entry) => entry.notes), store.get().board.slotNotes);
        history.set(found.history);
        if (files) writeEntry = boardWriter(files, found);
      });
    settle();
  };

  const unsubscribe = store.subscribe((next, previous) => {
    if (!isOpen(next)) {
      if (isOpen(previous)) {
        clearTimeout(timer);
        clearTimeout(loadTimer);
        generation++;
      }
      return;
    }
    if (!isOpen(previous) || next.activeId !== previous.activeId || next.projectKey !== previous.projectKey) {
      showBoard(next);
      return;
    }
    if (watched.some((field) => next.board[field] !== previous.board[field])) settle();
  });
  if (isOpen(store.get())) showBoard(store.get());

  return {
    history,
    stop: () => {
      unsubscribe();
      clearTimeout(timer);
      clearTimeout(loadTimer);
      generation++;
    },
  };
}

/**
 * Where each current slot goes in the entry's slot order: the slot holding
 * the same card (by uid, else the first unmatched slot with that card id, or
 * an unmatched empty slot for an empty one); slots the entry lacks go.
 */
function revisionSlotMap(board: BoardState, entry: RevisionEntry): (number | null)[] {
  const to: (number | null)[] = board.slots.map(() => null);
  const taken = new Set<number>();
  const claim = (i: number, match: (card: PlacedCard | null, j: number) => boolean) => {
    const j = board.slots.findIndex((card, j) => !taken.has(j) && match(card as PlacedCard | null, j));
    if (j === -1) return false;
    taken.add(j);
    to[j] = i;
    return true;
  };
  const unmatched: number[] = [];
  entry.slotIds.forEach((_, i) => {
    const uid = entry.slotUids?.[i];
    if (!(uid && claim(i, (card) => card?.uid === uid))) unmatched.push(i);
  });
  for (const i of unmatched) claim(i, (card) => (card?.id ?? null) === (entry.slotIds[i] ?? null));
  return to;
}

/**
 * Puts a revision back on the active board: the slots come back in the
 * entry's order with every other array and index-bearing value following its
 * slot, the entry's fields replace the board's, and a recorded guide curve is
 * written into the board's record. The board is shown again through
 * `applyBoardToState`.
 */
export async function restoreRevision(store: PlannerStoreHandle, entry: RevisionEntry): Promise<void> {
  const state = store.get();
  const record = activeRecord(state);
  if (!record) return;
  const to = revisionSlotMap(state.board, entry);
  const count = entry.slotIds.length;
  const moved = applySlotMap(state, slotMap(to, count));
  const cards = Array.from({ length: count }, (_, i) => {
    const kept = moved.board.slots[i];
    return kept && kept.id === entry.slotIds[i] ? kept : placeStoredCard(entry.slotIds[i]);
  });
  const pad = <T>(list: readonly T[] | undefined) => Array.from({ length: count }, (_, i) => list?.[i] ?? null);
  const board: BoardState = {
    ...moved.board,
    slots: cards,
    slotNotes: pad(entry.notes),
    slotTitles: pad(entry.titles),
    statuses: pad(entry.statuses),
    sceneColors: pad(entry.slotColors),
    slotChars: pad(entry.slotChars),
    slotLocations: pad(entry.slotLocations),
    slotChapterTags: pad(entry.slotChapterTags),
    actMarkers: entry.actMarkers ?? moved.board.actMarkers,
    chapterOrder: entry.chapterOrder ?? moved.board.chapterOrder,
  };
  const base: Board = entry.guideCurve ? { ...record, guideCurve: entry.guideCurve } : record;
  const restored = boardRecordFromState(base, board);
  // The cards go back in the entry's order with the records, so the records
  // still follow their cards until the restored board is shown.
  store.set({
    board: moved.board,
    records: moved.records,
    planners: state.planners.map((b) => (b.id === record.id ? restored : b)),
  });
  await applyBoardToState(store, restored);
}
