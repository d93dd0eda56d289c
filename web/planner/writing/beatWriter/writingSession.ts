import type { SessionPayload } from "../../records/writingRecord";

// A writing session of the beat writer: counters of keys and pastes and the
// rhythm of typing, never the text. One session is live at a time; the
// writing record reads `isWritingSessionLive` so that board changes made while
// the writer types are not counted as development work.

/** Thresholds in milliseconds between keys; the cadence has one counter more. */
const cadenceBuckets = [80, 150, 250, 400, 650, 1000, 2000] as const;

/** A gap between keys this long or longer is a pause and adds no active time. */
const pauseMs = 20_000;

export interface WritingSession {
  start: number;
  lastTs: number;
  activeMs: number;
  keystrokes: number;
  inserts: number;
  deletes: number;
  pasteCount: number;
  pasteChars: number;
  cadence: number[];
}

let liveSession: WritingSession | null = null;

export function isWritingSessionLive(): boolean {
  return liveSession !== null;
}

export function startWritingSession(now: number): WritingSession {
  liveSession = {
    start: now,
    lastTs: now,
    activeMs: 0,
    keystrokes: 0,
    inserts: 0,
    deletes: 0,
    pasteCount: 0,
    pasteChars: 0,
    cadence: new Array(cadenceBuckets.length + 1).fill(0),
  };
  return liveSession;
}

/** The cadence counter for a gap: how many thresholds the gap exceeds. */
export function cadenceBucket(dt: number): number {
  return cadenceBuckets.filter((threshold) => dt > threshold).length;
}

/** Counts one key-down in the editor. */
export function countKey(session: WritingSession, key: string, now: number): void {
  const dt = now - session.lastTs;
  if (dt > 0 && dt < pauseMs) session.activeMs += dt;
  session.lastTs = now;
  session.keystrokes++;
  session.cadence[cadenceBucket(Math.max(0, dt))]++;
  if (key === "Backspace" || key === "Delete") session.deletes++;
  else if ([...key].length === 1) session.inserts++;
}

export function countPaste(session: WritingSession, text: string): void {
  session.pasteCount++;
  session.pasteChars += text.length;
}

/** Ends the session: its summary, or null when it saw no key and no paste. */
export function endWritingSession(session: WritingSession, now: number): SessionPayload | null {
  if (liveSession === session) liveSession = null;
  if (session.keystrokes === 0 && session.pasteCount === 0) return null;
  return {
    start: session.start,
    end: now,
    activeSec: Math.round(session.activeMs / 1000),
    keystrokes: session.keystrokes,
    inserts: session.inserts,
    deletes: session.deletes,
    pasteCount: session.pasteCount,
    pasteChars: session.pasteChars,
    cadence: [...session.cadence],
  };
}
