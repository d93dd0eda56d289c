// The change between two stored copies of the project's boards as small
// operations that name the slots and cells they touch, and the application of
// such operations to a stored copy. The autosave stores these instead of whole
// arrays, so a pause costs what it changed: one cell (or the typed part of its
// text) for a note or a title, the new slot for an insertion, the two slots of
// a stack moved across the board.

import type { Board, PlannerStore } from "../records/boardRecord";
import { boardSchema } from "../records/boardSchema";
import { appendAll } from "../records/lists";
import { textDigest } from "../records/textDigest";

/** Stored board fields with one entry per slot: the per-slot values and the stacks. */
const slotIndexedFields: ReadonlySet<string> = new Set(
  Object.values(boardSchema)
    .filter((spec) => spec.kind !== "board")
    .map((spec) => spec.stored),
);

/** The values of one new slot, by stored field; absent fields are null. */
type SlotRecord = Record<string, unknown>;

type BoardOp =
  /** New slots at `ins`, shifting the later ones. */
  | { b: string; ins: number; r: SlotRecord[] }
  /** `n` slots removed at `del`. */
  | { b: string; del: number; n: number }
  /** One slot's value of field `c`, or with `j` one stacked card's. */
  | { b: string; c: string; i: number; j?: number; x: unknown }
  /**
   * Text of field `t` at slot `i` (stacked card `j`): `cut` characters at `at`
   * replaced by `put`, applied only to the text whose fingerprint is `d`; now
   * and then with the text as it becomes, whole (`w`), which stands on its own.
   */
  | { b: string; t: string; i: number; j?: number; d?: string; at: number; cut: number; w?: string; put: string }
  /** Whole values set (`v`) and removed (`rm`). */
  | { b: string; v: Record<string, unknown>; rm?: string[] };

export type StoreOp = BoardOp | { add: Board } | { drop: string } | { order: string[] } | { active: string };

/** Structural equality of stored values: JSON values compared member by member. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    const other = b as unknown[];
    if (a.length !== other.length) return false;
    for (let i = 0; i < a.length; i++) if (!sameValue(a[i], other[i])) return false;
    return true;
  }
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const keys = Object.keys(left);
  if (keys.length !== Object.keys(right).length) return false;
  for (const key of keys) if (!Object.prototype.hasOwnProperty.call(right, key) || !sameValue(left[key], right[key])) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Differences

/** Texts shorter than this are stored whole; longer ones as the part that changed. */
const patchFromLength = 64;

type Cells = readonly unknown[];

/**
 * Whether the change to a long text of the cell named `cell` also carries the
 * text whole: a patch applies only to the text it was made for, so after a
 * lost change the cell's later patches wait for the next whole text.
 */
export type WholeTextRule = (cell: string) => boolean;

const neverWhole: WholeTextRule = () => false;

function textPatch(field: string, i: number, j: number | undefined, a: string, b: string, id: string, whole: WholeTextRule): BoardOp {
  let at = 0;
  const most = Math.min(a.length, b.length);
  while (at < most && a.charCodeAt(at) === b.charCodeAt(at)) at++;
  let tail = 0;
  while (tail < most - at && a.charCodeAt(a.length - 1 - tail) === b.charCodeAt(b.length - 1 - tail)) tail++;
  const w = whole(`${id}|${field}|${i}|${j ?? ""}`) ? { w: b } : {};
  // The text comes last, so a stored change cut short still names its cell whole.
  return { b: id, t: field, i, ...(j === undefined ? {} : { j }), d: textDigest(a), at, cut: a.length - at - tail, ...w, put: b.slice(at, b.length - tail) };
}

function valueOp(field: string, i: number, j: number | undefined, a: unknown, b: unknown, id: string, whole: WholeTextRule): BoardOp {
  if (typeof a === "string" && typeof b === "string" && b.length >= patchFromLength) return textPatch(field, i, j, a, b, id, whole);
  return { b: id, c: field, i, ...(j === undefined ? {} : { j }), x: b };
}

/** The operations that turn cell `a` into `b`: a stack that kept or gained positions position by position. */
function cellOps(field: string, i: number, a: unknown, b: unknown, id: string, whole: WholeTextRule, out: BoardOp[]): void {
  if (Array.isArray(a) && Array.isArray(b) && b.length >= a.length) {
    for (let j = 0; j < b.length; j++) if (j >= a.length || !sameValue(a[j], b[j])) out.push(valueOp(field, i, j, a[j], b[j], id, whole));
    return;
  }
  out.push(valueOp(field, i, undefined, a, b, id, whole));
}

// These scans run over every slot of every field at each insertion or
// removal, so the cells that are the same value are passed without a call.
function commonPrefix(a: Cells, b: Cells, limit: number): number {
  let n = 0;
  while (n < limit && (a[n] === b[n] || sameValue(a[n], b[n]))) n++;
  return n;
}

function commonSuffix(a: Cells, b: Cells, limit: number): number {
  let n = 0;
  for (let i = a.length - 1, j = b.length - 1; n < limit; i--, j--, n++) {
    if (a[i] !== b[j] && !sameValue(a[i], b[j])) break;
  }
  return n;
}

/** Cells compared one by one; more than this many changed cells store the field whole. */
const wholeFieldFrom = (slotCount: number) => Math.max(32, slotCount >> 3);

interface Alignment {
  /** The structural operation, or null when the slot count stays. */
  op: BoardOp | null;
  /** The old index of new slot i, or -1 for an inserted slot. */
  oldIndex: (i: number) => number;
  /** New indices whose cells are compared. */
  from: number;
  to: number;
}

function countMismatches(fields: readonly [string, Cells, Cells][], a: Alignment): number {
  let count = 0;
  for (let i = a.from; i < a.to; i++) {
    const old = a.oldIndex(i);
    if (old < 0) continue;
    for (const [, before, after] of fields) if (!sameValue(before[old], after[i])) count++;
  }
  return count;
}

/** Where slots were inserted or removed: the end of the changed region, left or right, that leaves fewer cells to store. */
function structuralAlignment(fields: readonly [string, Cells, Cells][], oldCount: number, newCount: number, id: string): Alignment {
  const shared = Math.min(oldCount, newCount);
  let p = shared;
  for (const [, a, b] of fields) p = Math.min(p, commonPrefix(a, b, p));
  let s = shared - p;
  for (const [, a, b] of fields) s = Math.min(s, commonSuffix(a, b, s));
  const d = newCount - oldCount;
  const end = newCount - s;
  const candidates: Alignment[] = [];
  for (const at of d > 0 ? [p, end - d] : [p, oldCount - s + d]) {
    if (d > 0) {
      candidates.push({
        op: { b: id, ins: at, r: [] },
        oldIndex: (i) => (i < at ? i : i < at + d ? -1 : i - d),
        from: p,
        to: end,
      });
    } else {
      candidates.push({ op: { b: id, del: at, n: -d }, oldIndex: (i) => (i < at ? i : i - d), from: p, to: end });
    }
  }
  const [left, right] = candidates;
  return countMismatches(fields, right) < countMismatches(fields, left) ? right : left;
}

function boardOps(prev: Board, next: Board, whole: WholeTextRule): BoardOp[] {
  const id = next.id;
  const before = prev as unknown as Record<string, unknown>;
  const after = next as unknown as Record<string, unknown>;
  const oldCount = prev.slotIds.length;
  const newCount = next.slotIds.length;
  const structural = oldCount !== newCount;
  const set: Record<string, unknown> = {};
  const removed: string[] = [];
  const arrays: [string, Cells, Cells][] = [];

  for (const field of new Set([...Object.keys(before), ...Object.keys(after)])) {
    const a = before[field];
    const b = after[field];
    if (a === b && !(structural && Array.isArray(b) && slotIndexedFields.has(field))) continue;
    const aligned =
      slotIndexedFields.has(field) &&
      Array.isArray(a) &&
      Array.isArray(b) &&
      a.length === oldCount &&
      b.length === newCount;
    if (aligned) {
      arrays.push([field, a, b]);
    } else if (b === undefined) {
      removed.push(field);
    } else if (!sameValue(a, b) || (structural && slotIndexedFields.has(field))) {
      // Arrays that do not follow the slots are stored whole, after the slots moved.
      set[field] = b;
    }
  }

  const ops: BoardOp[] = [];
  const alignment: Alignment = structural
    ? structuralAlignment(arrays, oldCount, newCount, id)
    : { op: null, oldIndex: (i) => i, from: 0, to: newCount };
  if (alignment.op) {
    if ("ins" in alignment.op) {
      for (let i = alignment.from; i < alignment.to; i++) {
        if (alignment.oldIndex(i) >= 0) continue;
        const record: SlotRecord = {};
        for (const [field, , b] of arrays) if (b[i] !== null && b[i] !== undefined) record[field] = b[i];
        alignment.op.r.push(record);
      }
    }
    ops.push(alignment.op);
  }

  for (const [field, a, b] of arrays) {
    let from = alignment.from;
    let to = alignment.to;
    if (!structural) {
      // Without a change of slots each field is compared only where it changed.
      from = commonPrefix(a, b, newCount);
      to = newCount - commonSuffix(a, b, newCount - from);
    }
    const cells: BoardOp[] = [];
    let changed = 0;
    for (let i = from; i < to && changed <= wholeFieldFrom(newCount); i++) {
      const old = alignment.oldIndex(i);
      if (old < 0 || sameValue(a[old], b[i])) continue;
      changed++;
      cellOps(field, i, a[old], b[i], id, whole, cells);
    }
    if (changed > wholeFieldFrom(newCount)) set[field] = b;
    else appendAll(ops, cells);
  }

  if (Object.keys(set).length > 0 || removed.length > 0) {
    const op: BoardOp = { b: id, v: set };
    if (removed.length > 0) op.rm = removed;
    ops.push(op);
  }
  return ops;
}

/** The operations that turn the stored copy `prev` into `next`; `whole` says which long texts' changes carry them whole. */
export function storeChanges(prev: PlannerStore, next: PlannerStore, whole: WholeTextRule = neverWhole): StoreOp[] {
  const ops: StoreOp[] = [];
  const before = new Map(prev.planners.map((b) => [b.id, b]));
  const nextIds = new Set(next.planners.map((b) => b.id));
  for (const board of prev.planners) if (!nextIds.has(board.id)) ops.push({ drop: board.id });
  const order = prev.planners.filter((b) => nextIds.has(b.id)).map((b) => b.id);
  for (const board of next.planners) {
    const old = before.get(board.id);
    if (!old) {
      ops.push({ add: board });
      order.push(board.id);
    } else if (old !== board) {
      appendAll(ops, boardOps(old, board, whole));
    }
  }
  const ids = next.planners.map((b) => b.id);
  if (ids.some((id, i) => order[i] !== id)) ops.push({ order: ids });
  if (prev.activeId !== next.activeId) ops.push({ active: next.activeId });
  return ops;
}

// ---------------------------------------------------------------------------
// Application

/** Which fields of which board the application touches; the others keep their stored values. */
export type FieldFilter = (boardId: string, field: string) => boolean;

/** A board being changed in place: its record and the arrays already copied. */
interface Draft {
  board: Record<string, unknown>;
  copied: Set<string>;
}

function array(draft: Draft, field: string): unknown[] | null {
  const value = draft.board[field];
  if (!Array.isArray(value)) return null;
  if (!draft.copied.has(field)) {
    draft.board[field] = [...value];
    draft.copied.add(field);
  }
  return draft.board[field] as unknown[];
}

function padTo(list: unknown[], length: number): void {
  while (list.length < length) list.push(null);
}

function textAfter(base: unknown, op: { at: number; cut: number; put: string }): string {
  const text = typeof base === "string" ? base : "";
  return text.slice(0, op.at) + op.put + text.slice(op.at + op.cut);
}

function applyBoardOp(draft: Draft, op: BoardOp, keep: (field: string) => boolean): void {
  if ("ins" in op || "del" in op) {
    for (const field of slotIndexedFields) {
      if (!keep(field)) continue;
      const list = array(draft, field);
      if (!list) continue;
      if ("ins" in op) {
        padTo(list, op.ins);
        const after = list.splice(op.ins);
        appendAll(list, op.r.map((record) => record[field] ?? null));
        appendAll(list, after);
      } else {
        list.splice(op.del, op.n);
      }
    }
    return;
  }
  if ("v" in op) {
    for (const [field, value] of Object.entries(op.v)) if (keep(field)) draft.board[field] = value;
    for (const field of op.rm ?? []) if (keep(field)) delete draft.board[field];
    return;
  }
  const field = "c" in op ? op.c : op.t;
  if (!keep(field)) return;
  if (!Array.isArray(draft.board[field])) draft.board[field] = [];
  const list = array(draft, field)!;
  padTo(list, op.i + 1);
  const next = (old: unknown) => ("c" in op ? op.x : (op.w ?? textAfter(old, op)));
  // A patch meant for another text (one of its earlier changes was lost) leaves the cell as it is, unless it holds the text whole.
  const fits = (old: unknown) =>
    !("t" in op) || op.w !== undefined || op.d === undefined || textDigest(typeof old === "string" ? old : "") === op.d;
  if (op.j === undefined) {
    if (!fits(list[op.i])) return;
    list[op.i] = next(list[op.i]);
    return;
  }
  const stack = Array.isArray(list[op.i]) ? [...(list[op.i] as unknown[])] : [];
  padTo(stack, op.j + 1);
  if (!fits(stack[op.j])) return;
  stack[op.j] = next(stack[op.j]);
  list[op.i] = stack;
}

/** The stored copy after the operations, with only the fields the filter names touched. */
export function applyStoreChanges(store: PlannerStore, ops: readonly StoreOp[], filter: FieldFilter): PlannerStore {
  let planners = [...store.planners];
  let activeId = store.activeId;
  const drafts = new Map<string, Draft>();
  const draftOf = (id: string): Draft | null => {
    let draft = drafts.get(id);
    if (draft) return draft;
    const index = planners.findIndex((b) => b.id === id);
    if (index < 0) return null;
    draft = { board: { ...planners[index] }, copied: new Set() };
    drafts.set(id, draft);
    planners[index] = draft.board as unknown as Board;
    return draft;
  };
  for (const op of ops) {
    if ("add" in op) {
      const id = op.add.id;
      const board: Record<string, unknown> = { id };
      for (const [field, value] of Object.entries(op.add)) if (filter(id, field)) board[field] = value;
      planners = planners.filter((b) => b.id !== id);
      planners.push(board as unknown as Board);
      drafts.set(id, { board, copied: new Set() });
    } else if ("drop" in op) {
      planners = planners.filter((b) => b.id !== op.drop);
      drafts.delete(op.drop);
    } else if ("order" in op) {
      const byId = new Map(planners.map((b) => [b.id, b]));
      const ordered = op.order.map((id) => byId.get(id)).filter((b): b is Board => b !== undefined);
      planners = [...ordered, ...planners.filter((b) => !op.order.includes(b.id))];
    } else if ("active" in op) {
      activeId = op.active;
    } else {
      const draft = draftOf(op.b);
      if (draft) applyBoardOp(draft, op, (field) => filter(op.b, field));
    }
  }
  return { planners, activeId };
}

/** Whether an operation moves cells or replaces a board, so that the changes after it name cells by where it left them. */
export function movesCells(op: StoreOp): boolean {
  return "ins" in op || "del" in op || "add" in op || "drop" in op || ("v" in op && "slotIds" in op.v);
}
