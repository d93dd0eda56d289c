// Plot threads from the project's plants and story questions, the dangling
// ones, and the reader's open promises at each scene. Records name slots;
// a slot that is not a row (a Chapter Header, or past the board) has no
// position.

import { belongsToBoard } from "../records/arcRecords";
import { longestRun } from "./sceneRows";

type Stored = { readonly [key: string]: unknown };

type ThreadStatus = "paid" | "dropped" | "open";

export interface Thread {
  id: string;
  name: string;
  type: string;
  kind: "pp" | "sq";
  /** The planted (or raised) slot. */
  plant: number;
  apps: readonly number[];
  pay: number | null;
  status: ThreadStatus;
}

const slotOf = (value: unknown): number | null => (Number.isSafeInteger(value) && (value as number) >= 0 ? (value as number) : null);
const textOf = (value: unknown): string => (typeof value === "string" ? value : "");
const slotList = (value: unknown): number[] =>
  Array.isArray(value) ? value.map(slotOf).filter((slot): slot is number => slot !== null) : [];

export interface ArcRecordSource {
  plantPayoffs: readonly Stored[];
  storyQuestions: readonly Stored[];
  /** The active board: records of other boards name other boards' slots. */
  boardId: string | null;
}

const onBoard = (boardId: string | null) => (item: Stored) =>
  belongsToBoard({ plannerIds: Array.isArray(item.plannerIds) ? (item.plannerIds as string[]) : undefined }, boardId);

/** Plants and questions that have a planted or raised slot, sorted by it. */
export function buildThreads({ plantPayoffs, storyQuestions, boardId }: ArcRecordSource): Thread[] {
  const threads: Thread[] = [];
  for (const item of plantPayoffs.filter(onBoard(boardId))) {
    const plant = slotOf(item.plantedAt);
    if (plant === null) continue;
    threads.push({
      id: `pp-${textOf(item.id)}`,
      name: textOf(item.name) || "Untitled plant",
      type: `Plant · ${textOf(item.type)}`,
      kind: "pp",
      plant,
      apps: slotList(item.appearances),
      pay: slotOf(item.payoffAt),
      status: item.status === "paid-off" ? "paid" : item.status === "dropped" ? "dropped" : "open",
    });
  }
  for (const item of storyQuestions.filter(onBoard(boardId))) {
    const plant = slotOf(item.raisedAt);
    if (plant === null) continue;
    threads.push({
      id: `sq-${textOf(item.id)}`,
      name: textOf(item.text) || "Untitled question",
      type: `Question · ${textOf(item.type)}`,
      kind: "sq",
      plant,
      apps: slotList(item.stages),
      pay: slotOf(item.answeredAt),
      status: item.status === "answered" ? "paid" : item.status === "dropped" ? "dropped" : "open",
    });
  }
  return threads.sort((a, b) => a.plant - b.plant);
}

export const isDangling = (thread: Thread): boolean => thread.status === "open" && thread.pay === null;

interface DebtPoint {
  debt: number;
  opened: number;
  closed: number;
}

export interface ReaderDebt {
  items: number;
  points: DebtPoint[];
  peak: number;
  /** Row position of the first peak, -1 with no rows. */
  peakRow: number;
  end: number;
  quiet: { length: number; start: number };
  max: number;
}

/**
 * Promises raised and kept per row. Only a paid-off plant or an answered
 * question is resolved; a dropped one stays open, having no resolution row.
 */
export function readerDebt(threads: readonly Thread[], rowOfSlot: ReadonlyMap<number, number>, rowCount: number): ReaderDebt {
  const items = threads.flatMap((thread) => {
    const raised = rowOfSlot.get(thread.plant);
    if (raised === undefined) return [];
    const resolved = thread.status === "paid" && thread.pay !== null ? (rowOfSlot.get(thread.pay) ?? null) : null;
    return [{ raised, resolved }];
  });
  // An item is open on the rows from its raising up to (not including) its
  // resolution; one resolved at or before its raising is never open.
  const change = new Array<number>(rowCount + 1).fill(0);
  const points = Array.from({ length: rowCount }, () => ({ debt: 0, opened: 0, closed: 0 }));
  for (const { raised, resolved } of items) {
    const end = resolved === null ? rowCount : Math.max(raised, resolved);
    change[raised]++;
    change[end]--;
    points[raised].opened++;
    if (resolved !== null) points[resolved].closed++;
  }
  let open = 0;
  points.forEach((point, r) => (point.debt = open += change[r]));
  let peak = 0;
  let peakRow = -1;
  points.forEach((point, r) => {
    if (peakRow === -1 || point.debt > peak) {
      peak = point.debt;
      peakRow = r;
    }
  });
  return {
    items: items.length,
    points,
    peak,
    peakRow,
    end: points.at(-1)?.debt ?? 0,
    quiet: longestRun(points, (point) => point.opened === 0),
    max: Math.max(1, peak),
  };
}
