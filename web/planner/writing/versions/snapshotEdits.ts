// What each command of the versions list does to a beat's list. Every
// function returns a new list; the caller stores it.

import { capSnapshots, maxAutoSnapshots, maxManualSnapshots, type BeatSnapshot } from "../../storage/beatSnapshots";
import { largest } from "../../records/lists";

const dayAndTime: Intl.DateTimeFormatOptions = { day: "numeric", month: "short", hour: "2-digit", minute: "2-digit" };
const timeOnly: Intl.DateTimeFormatOptions = { hour: "2-digit", minute: "2-digit" };

/** The date and time a row shows under its label. */
export function snapshotWhen(ts: number): string {
  return new Date(ts).toLocaleString(undefined, { month: "short", day: "numeric", hour: "2-digit", minute: "2-digit" });
}

const hasText = (note: string) => note.replace(/<[^>]*>/g, "").trim() !== "";

/**
 * The list with an automatic version of the opened note first, when the beat
 * was changed; null when there is nothing to keep: no change, a note that had
 * no text, or one already kept as a version.
 */
export function autoSnapshot(list: readonly BeatSnapshot[], opened: string, html: string, now = Date.now()): BeatSnapshot[] | null {
  if (html === opened || !hasText(opened) || list.some((s) => s.html === opened)) return null;
  const ts = freshTs(list, now);
  const made: BeatSnapshot = { ts, label: `Before edits · ${new Date(now).toLocaleString(undefined, dayAndTime)}`, html: opened, auto: true };
  return dropOldest([made, ...list], true, maxAutoSnapshots);
}

/** The list with a hand-made version of the editor's HTML first. */
export function manualSnapshot(list: readonly BeatSnapshot[], html: string, now = Date.now()): BeatSnapshot[] {
  const made: BeatSnapshot = { ts: freshTs(list, now), label: `Snapshot ${new Date(now).toLocaleTimeString(undefined, timeOnly)}`, html };
  return dropOldest([made, ...list], false, maxManualSnapshots);
}

/** A renamed version counts as hand-made; a blank name changes nothing. */
export function renameSnapshot(list: readonly BeatSnapshot[], ts: number, name: string): BeatSnapshot[] {
  const label = name.trim();
  if (!label) return [...list];
  return capSnapshots(list.map((s) => (s.ts === ts ? { ts: s.ts, label, html: s.html } : s)));
}

export function deleteSnapshot(list: readonly BeatSnapshot[], ts: number): BeatSnapshot[] {
  return list.filter((s) => s.ts !== ts);
}

/** `now`, or just after the newest version when one already has it, since `ts` names a version. */
function freshTs(list: readonly BeatSnapshot[], now: number): number {
  return list.some((s) => s.ts >= now) ? largest(list.map((s) => s.ts)) + 1 : now;
}

/** Removes the oldest versions of one kind beyond its limit, leaving the other kind alone. */
function dropOldest(list: BeatSnapshot[], auto: boolean, limit: number): BeatSnapshot[] {
  let seen = 0;
  return list.filter((s) => !!s.auto !== auto || ++seen <= limit);
}
