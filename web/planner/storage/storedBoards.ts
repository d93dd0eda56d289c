// The stored copy of the open project's boards: the slim copy in local
// storage and in its working file, and each board's notes and photo files.
// Every autosave hands over the whole list; what changed since the last one
// is recorded as small operations, written when the task ends to the key's
// journal and, in the background, as one journal segment file. The key is
// written whole only once its journal has grown past a bound, when the list
// of boards changes and when the page goes. The files those changes touched are written whole only when
// another board is shown, when the page goes, whenever the working files are
// flushed (a save, a snapshot, the window's close) and once the journal has
// grown past a bound: the journal keeps them safe until then, so a pause
// never rewrites a long book's notes.

import { hasWorkingFiles, vantryReadJsonText } from "../../platform/desktopBridge";
import { movesCells, storeChanges, type StoreOp } from "./boardChanges";
import { boardFileOf, boardFilesOf, isBoardFileField, type BoardFileField } from "./boardFiles";
import type { Board, PlannerStore } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import { keyHoldsBoards, readStoredBoards, slimCopyNow, type BoardsRead, type PresetFile } from "./boardsFromStorage";
import {
  appendSegment,
  continueJournal,
  foldFiles,
  noteFileState,
  readStoredJournal,
  removeJournal,
  removeSegments,
  segmentText,
  startEpoch,
  writeHead,
  type JournalDamage,
  type StoredJournal,
} from "./fileJournal";
import {
  continueKey,
  forgetKey,
  keyJournalLength,
  keySeq,
  readStoredKey,
  recordInKey,
  writeKeyWhole,
  type StoredKey,
} from "./keyJournal";
import { arcUpdatedEvent, plannerStoreText, slimBoard } from "./plannerStorage";
import { slotPhotosByBoard, stackPhotosByBoard } from "./runCaches";
import { plannersFile } from "./storageKeys";
import { appendAll } from "../records/lists";

/** How long the stored copy waits, after a journal segment could not be written, before it writes the files whole. */
export const keyAfterIdleMs = 3000;
/** Journal bytes, or segments, after which the files take the journal in at once. */
const foldFromJournalBytes = 1 << 20;
const foldFromSegments = 256;
/** The length of the key's journal beyond which the key is written whole, in a task of its own; until then a pause writes only its own change. */
const keyJournalMost = 256 << 10;
/** Segments held back while the files await a whole rewrite; beyond this the rewrite alone stores them. */
const maxHeldBytes = 4 << 20;
/** A long text's change carries the text whole once in this many changes to its cell, so a lost segment costs the cell only the changes until then. */
const wholeTextEvery = 16;

let saved: PlannerStore | null = null;
let epoch = "";
/** The number of the last change recorded. */
let seq = 0;
/** The number of the last change every working file can be brought to from what is on disk. */
let durable = 0;
/** The last change that moved cells: every segment names it, so that reload can tell which changes stand without a lost one. */
let lastMoved = 0;
let pending: StoreOp[] = [];
let flushQueued = false;
/** Files that lack recorded changes: name → the number of the last change to them. */
const dirty = new Map<string, number>();
/** Segments waiting to be appended, in order. */
let queue: { s: number; text: string }[] = [];
let appending: Promise<void> | null = null;
/** The segments lost their thread (an append failed, or a gap after a load): they wait until the files are written whole. */
let needsFold = false;
let journalBytes = 0;
let journalSegments = 0;
let folding: Promise<void> = Promise.resolve();
let idleTimer: ReturnType<typeof setTimeout> | undefined;
/** Changes with each new project, load and close, so that work begun for an earlier one leaves the state alone. */
let generation = 0;
/**
 * The project was let go (closed, or about to be replaced) and no other taken
 * yet: boards still handed over belong to it and are dropped, so they cannot
 * write its files again once its purge has removed them.
 */
let released = false;
/** Boards deleted from the open project in this run, as last stored: their files go when the project does. */
const deletedBoards = new Map<string, Board>();
/** Changes to each long text since its change last carried it whole, by cell. */
const patchesSinceWhole = new Map<string, number>();

function wholeTextDue(cell: string): boolean {
  const n = (patchesSinceWhole.get(cell) ?? 0) + 1;
  patchesSinceWhole.set(cell, n % wholeTextEvery);
  return n === wholeTextEvery;
}

const newEpoch = () => `${Date.now().toString(36)}${Math.random().toString(36).slice(2, 6)}`;

// ---------------------------------------------------------------------------
// What each change touches

/** The operations as the key holds them: without the notes and photos, which live in the board files. */
function slimOps(ops: readonly StoreOp[]): StoreOp[] {
  const slim: StoreOp[] = [];
  const slimFields = (values: Record<string, unknown>) =>
    Object.fromEntries(Object.entries(values).filter(([field]) => !isBoardFileField(field)));
  for (const op of ops) {
    if ("add" in op) slim.push({ add: slimBoard(op.add) });
    else if (!("b" in op) || "del" in op) slim.push(op);
    else if ("ins" in op) slim.push({ ...op, r: op.r.map(slimFields) });
    else if ("v" in op) {
      const rm = (op.rm ?? []).filter((field) => !isBoardFileField(field));
      const v = slimFields(op.v);
      if (Object.keys(v).length > 0 || rm.length > 0) slim.push(rm.length > 0 ? { b: op.b, v, rm } : { b: op.b, v });
    } else if (!isBoardFileField("c" in op ? op.c : op.t)) slim.push(op);
  }
  return slim;
}

/** Changes to the list of boards or their names: other pages list the boards from the key, so it is written whole. */
const changesList = (op: StoreOp) => !("b" in op) || ("v" in op && ("name" in op.v || "guideCurve" in op.v));

function touchedFiles(op: StoreOp, into: Set<string>): void {
  const wholeBoard = (id: string) => {
    into.add(plannersFile);
    for (const f of boardFilesOf({ id })) into.add(f.name);
  };
  if ("add" in op) wholeBoard(op.add.id);
  else if (!("b" in op)) into.add(plannersFile);
  else if ("ins" in op || "del" in op) wholeBoard(op.b);
  else {
    const fields = "v" in op ? [...Object.keys(op.v), ...(op.rm ?? [])] : ["c" in op ? op.c : op.t];
    for (const field of fields) into.add(isBoardFileField(field) ? (boardFileOf(op.b, field) ?? plannersFile) : plannersFile);
  }
}

type TrackedFile = { board: Board; field: BoardFileField } | null;

/** Every working file of the stored copy, with the board and field it holds (null for the slim copy). */
function trackedFiles(store: PlannerStore): Map<string, TrackedFile> {
  const files = new Map<string, TrackedFile>([[plannersFile, null]]);
  for (const board of store.planners) for (const f of boardFilesOf(board)) files.set(f.name, { board, field: f.field });
  return files;
}

function fileText(store: PlannerStore, of: TrackedFile): string | null {
  if (of === null) return plannerStoreText(store.planners, store.activeId);
  const value = of.board[of.field];
  return Array.isArray(value) ? JSON.stringify(value) : null;
}

function cachePhotos(boards: readonly Board[]): void {
  for (const board of boards) {
    if (Array.isArray(board.slotPhotos)) slotPhotosByBoard.set(board.id, board.slotPhotos as BoardState["slotPhotos"]);
    if (Array.isArray(board.stackPhotos)) stackPhotosByBoard.set(board.id, board.stackPhotos as BoardState["stackPhotos"]);
  }
}

// ---------------------------------------------------------------------------
// Recording

let announcing = false;

/** Tells the pages that show where cards stand that the boards changed, once per task. */
function announceChange(): void {
  if (announcing) return;
  announcing = true;
  queueMicrotask(() => {
    announcing = false;
    window.dispatchEvent(new Event(arcUpdatedEvent));
  });
}

/** Writes the key whole from the stored copy as of change `at`. */
function writeKey(store: PlannerStore, at = seq): void {
  if (writeKeyWhole(plannerStoreText(store.planners, store.activeId), epoch, at)) announceChange();
}

/** Writes the changes recorded since the last pause: to the key's journal at once, to a segment file in the background. */
function flushPending(): void {
  flushQueued = false;
  if (pending.length === 0 || !saved) return;
  const ops = pending;
  pending = [];
  const s = ++seq;
  const files = new Set<string>();
  for (const op of ops) touchedFiles(op, files);
  for (const name of files) dirty.set(name, s);
  announceChange();

  // A key not kept (never written, or refused) is tried whole again; a refusal now waits for the next pause.
  if (keySeq() === null) writeKey(saved);
  else {
    const slim = slimOps(ops);
    if (recordInKey(s, slim.length > 0 ? JSON.stringify(slim) : null) && ops.some(changesList)) writeKey(saved);
    else if (keyJournalLength() > keyJournalMost) setTimeout(rewriteKey, 0);
  }
  if (!hasWorkingFiles()) {
    if (ops.some(movesCells)) lastMoved = s;
    return;
  }
  const text = segmentText(lastMoved, JSON.stringify(ops));
  if (ops.some(movesCells)) lastMoved = s;
  journalBytes += text.length;
  journalSegments++;
  queue.push({ s, text });
  if (needsFold && queue.reduce((sum, q) => sum + q.text.length, 0) > maxHeldBytes) queue = [];
  drainAppends();
  if (journalBytes > foldFromJournalBytes || journalSegments > foldFromSegments) void foldStoredBoards();
}

function stopTimers(): void {
  clearTimeout(idleTimer);
}

function rewriteKey(): void {
  flushPending();
  const keyAt = keySeq();
  if (saved && keyAt !== null && keyAt < seq) writeKey(saved);
}

function drainAppends(): void {
  if (appending || needsFold || queue.length === 0) return;
  const gen = generation;
  appending = (async () => {
    while (queue.length > 0 && !needsFold && gen === generation) {
      const next = queue[0];
      const stored = await appendSegment(epoch, next.s, next.text);
      if (gen !== generation) return;
      if (stored) {
        queue.shift();
        durable = next.s;
      } else {
        needsFold = true;
        scheduleFold();
      }
    }
  })().finally(() => {
    appending = null;
  });
}

function scheduleFold(delay = keyAfterIdleMs): void {
  clearTimeout(idleTimer);
  idleTimer = setTimeout(() => void foldStoredBoards(), delay);
}

/**
 * Stores the boards and the active id. The change from the last call is
 * recorded and written when the current task ends; a change of the list of
 * boards is in the key before this returns.
 */
export function savePlanners(boards: readonly Board[], activeId: string): void {
  if (released) return;
  cachePhotos(boards);
  if (!saved) {
    void resetStoredBoards(boards, activeId);
    return;
  }
  const ops = storeChanges(saved, { planners: [...boards], activeId }, wholeTextDue);
  noteDeletedBoards(saved.planners, boards);
  saved = { planners: [...boards], activeId };
  if (ops.length === 0) return;
  appendAll(pending, ops);
  if (ops.some(changesList)) flushPending();
  else if (!flushQueued) {
    flushQueued = true;
    queueMicrotask(flushPending);
  }
  // The board left behind is complete for now: its files take in its changes at once.
  if (ops.some((op) => "active" in op)) scheduleFold(0);
}

function noteDeletedBoards(before: readonly Board[], after: readonly Board[]): void {
  const kept = new Set(after.map((b) => b.id));
  for (const board of before) if (!kept.has(board.id)) deletedBoards.set(board.id, board);
  for (const id of kept) deletedBoards.delete(id);
}

/** A board shown from the stored record `source` as `shown`: the same values, so nothing is recorded for it. */
export function adoptShownBoard(source: Board, shown: Board): void {
  const index = saved ? saved.planners.indexOf(source) : -1;
  if (!saved || index < 0) return;
  const planners = [...saved.planners];
  planners[index] = shown;
  saved = { ...saved, planners };
}

/**
 * Stores a project written afresh (opened, created, imported, an example):
 * the key at once, every working file in the background, under a journal of
 * its own.
 */
/** Takes a new project's boards; the promise ends once its working files are written. */
export function resetStoredBoards(boards: readonly Board[], activeId: string): Promise<void> {
  generation++;
  released = false;
  deletedBoards.clear();
  patchesSinceWhole.clear();
  stopTimers();
  const oldLast = seq;
  epoch = newEpoch();
  seq = 0;
  lastMoved = 0;
  durable = 0;
  pending = [];
  queue = [];
  journalBytes = 0;
  journalSegments = 0;
  saved = { planners: [...boards], activeId };
  cachePhotos(boards);
  dirty.clear();
  for (const name of trackedFiles(saved).keys()) dirty.set(name, 0);
  // Segments wait until the files and the new head are written.
  needsFold = hasWorkingFiles();
  writeKey(saved);
  const ofEpoch = epoch;
  folding = folding.then(() => {
    if (ofEpoch === epoch && hasWorkingFiles()) startEpoch(ofEpoch, 1, oldLast);
  });
  return foldStoredBoards();
}

// ---------------------------------------------------------------------------
// Folding

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

async function runFold(): Promise<void> {
  stopTimers();
  flushPending();
  if (!saved) return;
  const gen = generation;
  const store = saved;
  const at = seq;
  if (!hasWorkingFiles()) {
    if (keySeq() !== at) writeKey(store, at);
    dirty.clear();
    return;
  }
  // The segments up to this change are stored before the key or a file claims to hold it.
  if (!needsFold) await appending;
  if (gen !== generation) return;
  const keyAt = keySeq();
  if (keyAt !== null && keyAt < at) writeKey(store, at);
  const files = trackedFiles(store);
  const rewrite = [...files.keys()].filter((name) => dirty.has(name));
  if (rewrite.length === 0) return;
  const writes = [];
  for (const name of rewrite) {
    // Each file's text is made in a task of its own, so the page stays
    // responsive and a board just opened is drawn first.
    await nextTask();
    if (gen !== generation) return;
    writes.push({ name, text: fileText(store, files.get(name)!) });
  }
  const clean = [...files.keys()].filter((name) => !dirty.has(name));
  const whole = await foldFiles(at, writes, clean, new Set(files.keys()));
  if (gen !== generation || !whole) return;
  for (const name of rewrite) if ((dirty.get(name) ?? Infinity) <= at) dirty.delete(name);
  durable = Math.max(durable, at);
  journalBytes = 0;
  journalSegments = 0;
  if (needsFold) {
    needsFold = false;
    queue = queue.filter((q) => q.s > at);
    drainAppends();
  }
}

/** Writes the key and every working file that lacks a recorded change whole; resolves when they are stored. */
export function foldStoredBoards(): Promise<void> {
  folding = folding.then(runFold, runFold);
  return folding;
}

/** When the page goes: the key takes in every change at once, the files in the background. */
export function persistStoredBoards(): void {
  flushPending();
  if (saved && keySeq() !== seq) writeKey(saved);
  void foldStoredBoards();
}

/**
 * Close Project, or a project about to be replaced: the stored copy is let go
 * with its journals, and boards handed over from now until the next project
 * is taken are dropped; the caller removes the key. Answers the boards
 * deleted from the project in this run, whose files the caller removes with
 * the project's own.
 */
export async function closeStoredBoards(): Promise<Board[]> {
  generation++;
  released = true;
  const deleted = [...deletedBoards.values()];
  deletedBoards.clear();
  stopTimers();
  const last = seq;
  saved = null;
  pending = [];
  queue = [];
  dirty.clear();
  needsFold = false;
  forgetKey();
  folding = folding.then(() => (hasWorkingFiles() ? removeJournal(last) : undefined));
  await folding;
  return deleted;
}

/**
 * The boards of the open project as they stand now, for the pages that show
 * where a card is placed: the copy this window stores, else (in another
 * window, or before a project was loaded in this run) what local storage
 * holds, with the changes its journal recorded since the key was last
 * written whole.
 */
export function currentStoredBoards(): readonly Board[] {
  if (saved) return saved.planners;
  return slimCopyNow(readStoredKey())?.planners ?? [];
}

// ---------------------------------------------------------------------------
// Loading

export interface LoadOptions {
  /** Boards to use when local storage holds none, before the working file is read: the oldest stored form. */
  legacy(): Board[] | null;
  preset: PresetFile;
  /** The files read ahead, which the load takes instead of reading them again. */
  ahead?: FilesReadAhead | null;
}

/** The journal and texts of working files whose reads were started ahead of the load that needs them. */
export interface FilesReadAhead {
  /** The journal's read started ahead; undefined when it can no longer be trusted. */
  journal(): Promise<StoredJournal> | undefined;
  /** The read of `name` started ahead, handed out once; undefined when there is none (or it can no longer be trusted). */
  take(name: string): Promise<string | null> | undefined;
  /** Lets go of the reads not taken. */
  drop(): void;
}

/**
 * Starts reading the journal, the slim copy's working file and the files of
 * the boards the key holds, so that these reads (a board's notes can be
 * megabytes) overlap the small reads the load makes before it needs them;
 * the journal's go first, being small. Only on the page's first load, when
 * nothing of this page has written those files: the shell reads and writes
 * files in the order it is asked, so a read started now sees every write
 * issued before it. Reads started before another project took the place of
 * the stored one are not handed out.
 */
export function readBoardFilesAhead(): FilesReadAhead | null {
  if (saved || !hasWorkingFiles()) return null;
  const gen = generation;
  const trusted = () => gen === generation && !saved;
  const journal = readStoredJournal();
  const boards = slimCopyNow(readStoredKey())?.planners ?? [];
  const names = [plannersFile, ...boards.flatMap((board) => boardFilesOf(board).map((f) => f.name))];
  const reads = new Map(names.map((name) => [name, vantryReadJsonText(name)]));
  return {
    journal: () => (trusted() ? journal : undefined),
    take(name) {
      const read = reads.get(name);
      reads.delete(name);
      return trusted() ? read : undefined;
    },
    drop: () => reads.clear(),
  };
}

export interface LoadedBoards {
  planners: Board[];
  activeId: unknown;
  /** The boards are the project's working copy, not a legacy board. */
  workingCopy: boolean;
  /** What of the journal could not be read whole, or null. */
  damage: JournalDamage | null;
}

function forgetStoredState(): void {
  generation++;
  released = false;
  stopTimers();
  saved = null;
  pending = [];
  queue = [];
  dirty.clear();
}

/**
 * The stored boards of the open project, each with its notes and photos, as
 * the last stored pause left them: from the key (or, when it holds no boards,
 * the oldest stored form, else the working file) and every board file. Null
 * when nothing holds a board.
 */
export async function loadStoredBoards(options: LoadOptions): Promise<LoadedBoards | null> {
  try {
    return await loadBoards(options);
  } finally {
    options.ahead?.drop();
  }
}

async function loadBoards(options: LoadOptions): Promise<LoadedBoards | null> {
  // In the same run the files take in every change first, so what is read is what was shown.
  if (saved) await foldStoredBoards();
  await appending;
  const key = readStoredKey();
  if (!keyHoldsBoards(key)) {
    const legacy = options.legacy();
    if (legacy) {
      forgetStoredState();
      return { planners: legacy, activeId: null, workingCopy: false, damage: null };
    }
  }
  const journal = hasWorkingFiles() ? await (options.ahead?.journal() ?? readStoredJournal()) : null;
  const readFile = (name: string) => options.ahead?.take(name) ?? vantryReadJsonText(name);
  const read = await readStoredBoards(key, journal, options.preset, new Set(dirty.keys()), readFile);
  if (!read) {
    forgetStoredState();
    return null;
  }
  takeOver(read, key, journal);
  return { planners: read.store.planners, activeId: read.store.activeId, workingCopy: true, damage: journal?.damage ?? null };
}

/** The boards read become the stored copy; the journals carry on from what was found. */
function takeOver(read: BoardsRead, key: StoredKey | null, journal: StoredJournal | null): void {
  generation++;
  released = false;
  stopTimers();
  saved = read.store;
  for (const board of saved.planners) deletedBoards.delete(board.id);
  cachePhotos(saved.planners);
  pending = [];
  queue = [];
  journalBytes = 0;
  journalSegments = 0;
  dirty.clear();
  const onDisk = journal?.epoch ?? null;
  seq = Math.max(0, read.seq ?? -1, journal?.last ?? -1, read.keyCarriesOn ? (key?.last ?? -1) : -1);
  // The boards as read stand whole: a change lost after this one leaves them as they are.
  lastMoved = seq;
  durable = Math.max(0, journal?.last ?? -1);
  epoch = onDisk ?? (read.keyCarriesOn && key?.epoch ? key.epoch : newEpoch());
  if (read.keyCarriesOn && key && key.seq !== null && key.epoch === epoch && key.last !== null) {
    continueKey({ ...key, seq: key.seq, epoch: key.epoch, last: key.last });
  } else {
    writeKey(saved);
  }
  if (!journal) return;

  let stale = journal.stale;
  if (onDisk !== null) {
    continueJournal({ ...journal, epoch: onDisk });
    // Segments left after the last change taken would be read as this journal's next changes: they go first.
    if (journal.highest > seq) {
      const [first, last] = [seq + 1, journal.highest];
      folding = folding.then(() => removeSegments(onDisk, first, last));
    }
    for (const [name, state] of read.files) {
      // A text the journal could not place is taken as it is: as holding this change from now on.
      if (state && state.s < 0) stale = true;
      if (state) noteFileState(name, state.s < 0 ? { s: seq, d: state.d } : state);
    }
    for (const name of read.lacking) dirty.set(name, seq);
  } else {
    // No journal on disk: every file is written afresh under a new one.
    startEpoch(epoch, seq + 1, -1);
    for (const name of trackedFiles(saved).keys()) dirty.set(name, seq);
  }
  // Segments after a gap would not be read: they wait until the files are written whole.
  needsFold = seq > durable || stale || onDisk === null;
  // Files that lack changes are written at once, before the writer adds more.
  if (dirty.size > 0) void foldStoredBoards();
  else if (needsFold) {
    const gen = generation;
    folding = folding.then(async () => {
      if (gen !== generation || !(await writeHead()) || gen !== generation) return;
      needsFold = false;
      drainAppends();
    });
  }
}
