// The texts of the snapshot and history panels: when a snapshot was taken
// and what it holds, and how long ago a history entry was made.

import type { ArcSnapshot } from "../store/arcSnapshots";
import { counted } from "../text/counted";

const snapshotDate = new Intl.DateTimeFormat("en-GB", { day: "numeric", month: "short", year: "numeric" });
const snapshotTime = new Intl.DateTimeFormat("en-GB", { hour: "2-digit", minute: "2-digit" });

/** "3 Mar 2025 · 14:05 · 12 scenes", with " · 3 threads" for a snapshot of more than one board. */
export function snapshotMeta(snapshot: Pick<ArcSnapshot, "createdAt" | "totalScenes" | "plannerNames">): string {
  const when = new Date(snapshot.createdAt);
  const scenes = snapshot.totalScenes ?? 0;
  const boards = snapshot.plannerNames?.length ?? 0;
  const parts = [snapshotDate.format(when), snapshotTime.format(when), counted(scenes, "scene")];
  if (boards > 1) parts.push(`${boards} threads`);
  return parts.join(" · ");
}

const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

/** "Just now" under a minute (and for a time ahead of the clock), then minutes, hours, else the date. */
export function revisionAge(ts: number, now: number, locale?: string): string {
  const age = now - ts;
  if (age < minute) return "Just now";
  if (age < hour) return `${Math.floor(age / minute)}m ago`;
  if (age < day) return `${Math.floor(age / hour)}h ago`;
  return new Date(ts).toLocaleDateString(locale, { month: "short", day: "numeric" });
}
