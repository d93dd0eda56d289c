// The texts of a recent-project tile on the start screen.

import type { RecentFile } from "../projects/recentFiles";

export function tileName(name: string): string {
  return name.replace(/\.qlrc$/i, "");
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** The statistics joined with "  ·  ", or "Project" when none applies or none is known yet. */
export function tileDetailLine(meta: RecentFile["meta"], locale?: string): string {
  if (!meta) return "Project";
  const parts: string[] = [];
  if (meta.tracks > 1) parts.push(`${meta.tracks} tracks`);
  if (meta.chapters > 0) parts.push(plural(meta.chapters, "chapter", "chapters"));
  if (meta.scenes > 0) parts.push(plural(meta.scenes, "scene", "scenes"));
  if (meta.words > 0) parts.push(`${meta.words.toLocaleString(locale)} words`);
  return parts.length > 0 ? parts.join("  ·  ") : "Project";
}

/** "Edited " and the save date (numeric day, short month, numeric year), or null without a readable date. */
export function tileEditedLine(savedAt: string, locale?: string): string | null {
  const date = new Date(savedAt);
  if (!savedAt || Number.isNaN(date.getTime())) return null;
  return `Edited ${date.toLocaleDateString(locale, { day: "numeric", month: "short", year: "numeric" })}`;
}
