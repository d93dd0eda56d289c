// The texts of a recent-project tile on the start screen.

import type { RecentFile } from "../projects/recentFiles";
import { counted } from "../text/counted";

export function tileName(name: string): string {
  return name.replace(/\.qlrc$/i, "");
}

/** The statistics joined with "  ·  ", or "Project" when none applies or none is known yet. */
export function tileDetailLine(meta: RecentFile["meta"], locale?: string): string {
  if (!meta) return "Project";
  const parts: string[] = [];
  if (meta.tracks > 1) parts.push(counted(meta.tracks, "track"));
  if (meta.chapters > 0) parts.push(counted(meta.chapters, "chapter", "chapters"));
  if (meta.scenes > 0) parts.push(counted(meta.scenes, "scene", "scenes"));
  if (meta.words > 0) parts.push(counted(meta.words, "word", undefined, meta.words.toLocaleString(locale)));
  return parts.length > 0 ? parts.join("  ·  ") : "Project";
}

/** "Edited " and the save date (numeric day, short month, numeric year), or null without a readable date. */
export function tileEditedLine(savedAt: string, locale?: string): string | null {
  const date = new Date(savedAt);
  if (!savedAt || Number.isNaN(date.getTime())) return null;
  return `Edited ${date.toLocaleDateString(locale, { day: "numeric", month: "short", year: "numeric" })}`;
}
