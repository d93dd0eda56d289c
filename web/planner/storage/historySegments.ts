// The revision history's steps beyond each board's history file, kept as the
// boards' journal keeps its changes: each pause writes a small numbered
// segment, and a head names the first segment that is current and the oldest
// that may still be present. When the history file is written whole, the head
// moves past the segments it took in, and they are removed.

import { vantryReadJsonText } from "../../platform/desktopBridge";
import { readSegmentRun } from "./fileJournal";
import { projectFiles } from "./storageKeys";

export interface HistoryHead {
  /** The oldest segment that may still be present. */
  from: number;
  /** The first segment the history file has not taken in. */
  first: number;
}

const isCount = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 0;

export const historyHeadText = (head: HistoryHead) => JSON.stringify(head);

/** A board's history head; with none (no history file written whole since segments began) every segment is current. */
export async function readHistoryHead(projectKey: string, boardId: string): Promise<HistoryHead> {
  const name = projectFiles.historyHead(projectKey, boardId);
  const text = name ? await vantryReadJsonText(name) : null;
  try {
    const head = JSON.parse(text ?? "null") as Partial<HistoryHead> | null;
    if (head && isCount(head.from) && isCount(head.first) && head.from <= head.first) return { from: head.from, first: head.first };
  } catch {
    // An unreadable head reads as none.
  }
  return { from: 0, first: 0 };
}

function parseSegment(text: string | null): unknown[] | null {
  if (text === null) return null;
  try {
    const steps: unknown = JSON.parse(text);
    return Array.isArray(steps) ? steps : null;
  } catch {
    return null;
  }
}

/** The stored steps of the current segments, in order, up to the first one missing. */
export async function readHistorySegments(projectKey: string, boardId: string, first: number): Promise<unknown[][]> {
  return readSegmentRun((n) => projectFiles.historySegment(projectKey, boardId, n), first, parseSegment);
}

/** Every history segment file a board may have, with its head, for removing them all. */
export async function historySegmentFiles(projectKey: string, boardId: string): Promise<string[]> {
  const { from, first } = await readHistoryHead(projectKey, boardId);
  const current = await readHistorySegments(projectKey, boardId, first);
  const names = [projectFiles.historyHead(projectKey, boardId)];
  for (let n = from; n < first + current.length; n++) names.push(projectFiles.historySegment(projectKey, boardId, n));
  return names.filter((name): name is string => name !== null);
}
