// Reading the stored copy of the boards back: the slim copy from the key (or,
// when local storage holds no boards, from its working file) and each board's
// notes and photo files, each given the recorded changes it lacks. All of
// them are brought to one change, so the boards come back whole: the one the
// working files reach (the last pause whose segment was stored), which the
// key's journal also holds unless local storage was refused.

import { applyStoreChanges, type StoreOp } from "./boardChanges";
import { boardFilesOf, isBoardFileField, type BoardFileField } from "./boardFiles";
import { upgradeStoredBoard, type Board, type PlannerStore } from "../records/boardRecord";
import type { FileState, StoredJournal } from "./fileJournal";
import type { StoredKey } from "./keyJournal";
import { plannersFile } from "./storageKeys";
import { textDigest } from "../records/textDigest";

/** A board file's value supplied without reading the file: photos from the run cache or a legacy key. */
export interface BoardFilePreset {
  value: readonly unknown[];
  /** The file is known to hold this value already. */
  stored: boolean;
}

export type PresetFile = (boardId: string, field: BoardFileField) => BoardFilePreset | undefined;

export interface BoardsRead {
  /** Every board with its notes and photos. */
  store: PlannerStore;
  /** The change the boards are at, when the journals could tell; the key's journal carries on from it when `keyCarriesOn`. */
  seq: number | null;
  keyCarriesOn: boolean;
  /** What each file read is known to hold (null: a text the journal cannot place, taken as it is). */
  files: Map<string, FileState | null>;
  /** Files that lack changes the boards have. */
  lacking: Set<string>;
}

function storeOf(text: string | null): { planners: unknown[]; activeId: unknown } | null {
  if (text === null) return null;
  try {
    const store: unknown = JSON.parse(text);
    if (typeof store !== "object" || store === null) return null;
    const planners = (store as { planners?: unknown }).planners;
    return Array.isArray(planners) ? { planners, activeId: (store as { activeId?: unknown }).activeId } : null;
  } catch {
    return null;
  }
}

const boardsIn = (store: { planners: readonly unknown[] } | null): Board[] =>
  store ? store.planners.map(upgradeStoredBoard).filter((b): b is Board => b !== null) : [];

const slimFields = (_: string, field: string) => !isBoardFileField(field);

/**
 * The slim copy as local storage holds it now: the key with the changes its
 * journal recorded since the key was written whole (a key the journal cannot
 * place is taken as it is). Null when it holds no boards.
 */
export function slimCopyNow(key: StoredKey | null): PlannerStore | null {
  const store = storeOf(key?.text ?? null);
  if (!key || !store) return null;
  const ops = key.seq === null ? [] : key.entries.filter((e) => e.s > key.seq!).flatMap((e) => e.ops as StoreOp[]);
  const now = applyStoreChanges(store as PlannerStore, ops, slimFields);
  return { planners: boardsIn(now), activeId: typeof now.activeId === "string" ? now.activeId : "" };
}

/** Whether the stored slim copy holds any board: the reload reads the oldest form only when it does not. */
export function keyHoldsBoards(key: StoredKey | null): boolean {
  return boardsIn(storeOf(key?.text ?? null)).length > 0;
}

function parseList(text: string | null): unknown[] | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

interface FileChanges {
  ops: StoreOp[];
  /** What the file is known to hold; null when the journal cannot place its text. */
  state: FileState | null;
  /** A file the head does not list belongs to a board added since: it starts from nothing. */
  fromNothing: boolean;
}

/** The recorded changes a file's text lacks, up to change `upTo`. */
function changesFor(journal: StoredJournal | null, name: string, text: string | null, upTo: number): FileChanges {
  if (!journal || journal.epoch === null) return { ops: [], state: null, fromNothing: false };
  const states = journal.states(name);
  const after = (from: number) =>
    journal.segments.filter((seg) => seg.s > from && seg.s <= upTo).flatMap((seg) => seg.ops);
  // The head lists the slim copy always; a board file it does not list belongs to a board added since.
  if (states.length === 0 && name !== plannersFile) return { ops: after(-1), state: null, fromNothing: true };
  const digest = textDigest(text);
  const state = states.find((st) => st.d === digest);
  return state ? { ops: after(state.s), state, fromNothing: false } : { ops: [], state: null, fromNothing: false };
}

/** One board field's value after the operations; only that field of that board is touched. */
function replayField(boardId: string, field: string, base: unknown, ops: readonly StoreOp[]): unknown {
  const start = { id: boardId, name: "", slotIds: [], [field]: base } as Board;
  const after = applyStoreChanges({ planners: [start], activeId: "" }, ops, (_, f) => f === field);
  return (after.planners.find((b) => b.id === boardId) as Record<string, unknown> | undefined)?.[field] ?? null;
}

function padTo(list: readonly unknown[], count: number): unknown[] {
  return list.length >= count ? [...list] : [...list, ...Array.from({ length: count - list.length }, () => null)];
}

/**
 * Reads the stored boards, their working files through `readFile`. `journal`
 * is null without working files, in a plain browser, where the key alone
 * holds the boards. Null when neither the
 * key nor the working file holds a board.
 */
export async function readStoredBoards(
  key: StoredKey | null,
  journal: StoredJournal | null,
  preset: PresetFile,
  wasLacking: ReadonlySet<string>,
  readFile: (name: string) => Promise<string | null>,
): Promise<BoardsRead | null> {
  const files = new Map<string, FileState | null>();
  const lacking = new Set<string>();
  const note = (name: string, changes: FileChanges, text: string | null) => {
    files.set(name, changes.state ?? (changes.fromNothing ? null : { s: -1, d: textDigest(text) }));
    if (changes.ops.length > 0 || changes.fromNothing) lacking.add(name);
  };

  const fileReach = journal?.epoch ? journal.last : null;
  const slimText = journal ? await readFile(plannersFile) : null;
  const keyStore = storeOf(key?.text ?? null);
  const keyUsable = key !== null && keyStore !== null && boardsIn(keyStore).length > 0;
  const keyOps = (upTo: number) =>
    key!.entries.filter((e) => e.s > key!.seq! && e.s <= upTo).flatMap((e) => e.ops as StoreOp[]);
  const sameJournal = keyUsable && key.seq !== null && journal !== null && key.epoch === journal.epoch;

  let slim: { planners: unknown[]; activeId: unknown };
  let seq: number | null = null;
  let keyCarriesOn = false;
  if (keyUsable && key.seq !== null && (fileReach === null || (sameJournal && key.seq <= fileReach && fileReach <= key.last!))) {
    // The key's journal reaches the change the files reach (or there are no files): the key is used.
    const upTo = fileReach ?? key.last ?? key.seq;
    slim = applyStoreChanges(keyStore as PlannerStore, keyOps(upTo), slimFields);
    seq = upTo;
    keyCarriesOn = upTo === key.last;
    note(plannersFile, changesFor(journal, plannersFile, slimText, upTo), slimText);
  } else {
    const fileStore = storeOf(slimText);
    const fileChanges = changesFor(journal, plannersFile, slimText, fileReach ?? Infinity);
    const fromFile = boardsIn(fileStore).length > 0 && (!keyUsable || (sameJournal && fileChanges.state !== null));
    if (fromFile) {
      // The files reach a change the key cannot be brought to (it holds a later one, or none): all come from the files.
      slim = applyStoreChanges(fileStore as PlannerStore, fileChanges.ops, slimFields);
      seq = fileChanges.state ? fileReach : null;
      note(plannersFile, fileChanges, slimText);
    } else if (keyUsable) {
      // A key the journal cannot place is taken as it is, and the files as they are.
      slim = keyStore;
      note(plannersFile, fileChanges, slimText);
    } else {
      return null;
    }
  }

  const upTo = seq ?? Infinity;
  const loadFile = async (board: Board, name: string, field: BoardFileField): Promise<unknown> => {
    const given = preset(board.id, field);
    if (given) {
      const state = journal?.states(name)[0] ?? null;
      files.set(name, state);
      if (!state || !given.stored || wasLacking.has(name)) lacking.add(name);
      return given.value;
    }
    if (!journal) return undefined;
    const text = await readFile(name);
    const changes = changesFor(journal, name, text, upTo);
    note(name, changes, text);
    const base = changes.fromNothing ? null : parseList(text);
    return changes.ops.length > 0 ? replayField(board.id, field, base, changes.ops) : base;
  };

  const planners = await Promise.all(
    boardsIn(slim).map(async (board) => {
      const full: Record<string, unknown> = { ...board };
      await Promise.all(
        boardFilesOf(board).map(async ({ name, field }) => {
          const value = await loadFile(board, name, field);
          if (!Array.isArray(value)) return;
          full[field] = field === "slotPhotos" || field === "stackPhotos" ? padTo(value, board.slotIds.length) : value;
        }),
      );
      return full as unknown as Board;
    }),
  );
  const activeId = typeof slim.activeId === "string" ? slim.activeId : (planners[0]?.id ?? "");
  return { store: { planners, activeId }, seq, keyCarriesOn, files, lacking };
}
