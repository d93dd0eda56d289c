// Who stands on the page: presence per character, the matrix links staged
// (or never staged) together, and each character's share, point of view
// and longest absence. Counts are keyed by name in Maps, so any name counts.

import type { SceneRow } from "./sceneRows";

export interface Presence {
  name: string;
  /** Row positions, ascending. */
  rows: readonly number[];
}

/** Every character on a row, most rows first (first seen first among equals). */
export function castByRows(rows: readonly SceneRow[]): Presence[] {
  const byName = new Map<string, number[]>();
  rows.forEach((row, k) => {
    for (const name of new Set(row.chars)) {
      if (!name) continue;
      const list = byName.get(name);
      if (list) list.push(k);
      else byName.set(name, [k]);
    }
  });
  return [...byName].map(([name, on]) => ({ name, rows: on })).sort((a, b) => b.rows.length - a.rows.length);
}

export const presenceLimit = 14;

/**
 * The characters among the first six of the presence list who leave the
 * page before the last two scenes and never return.
 */
export function earlyExits(presence: readonly Presence[], rowCount: number): Presence[] {
  return presence.slice(0, 6).filter((person) => person.rows[person.rows.length - 1] < rowCount - 2);
}

export interface MatrixLink {
  id: string;
  linkType: string;
  name: string;
  isWritten: boolean;
  chars: readonly string[];
}

type Stored = { readonly [key: string]: unknown };
const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** The matrix links (as the record reader leaves them) with the distinct characters of their entries. */
export function readMatrixLinks(cmmState: Stored): MatrixLink[] {
  const links = Array.isArray(cmmState.links) ? (cmmState.links as unknown[]) : [];
  return links.flatMap((value) => {
    if (typeof value !== "object" || value === null) return [];
    const link = value as Stored;
    const entries = Array.isArray(link.entries) ? (link.entries as unknown[]) : [];
    const names = entries.map((entry) => textOf((entry as Stored | null)?.char));
    return [
      {
        id: textOf(link.id),
        linkType: textOf(link.linkType),
        name: textOf(link.name),
        isWritten: link.isWritten === true,
        chars: [...new Set(names.filter((name) => name.trim() !== ""))],
      },
    ];
  });
}

export interface Relationship {
  link: MatrixLink;
  /** Row positions on which every character of the link stands. */
  scenes: readonly number[];
}

export interface Relationships {
  designed: readonly Relationship[];
  dramatised: readonly Relationship[];
  undramatised: readonly Relationship[];
}

/** The rows every one of the characters stands on, ascending: the fewest first, kept where each of the others stands too. */
function sharedRows(names: readonly string[], rowsOf: ReadonlyMap<string, readonly number[]>): number[] {
  const lists = names.map((name) => rowsOf.get(name) ?? []).sort((a, b) => a.length - b.length);
  const others = lists.slice(1).map((list) => new Set(list));
  return lists[0].filter((row) => others.every((on) => on.has(row)));
}

/** Links of two or more characters, split by whether they ever share a row (read from the cast's rows). */
export function relationships(links: readonly MatrixLink[], cast: readonly Presence[]): Relationships {
  const rowsOf = new Map(cast.map((person) => [person.name, person.rows]));
  const designed = links.filter((link) => link.chars.length >= 2).map((link) => ({ link, scenes: sharedRows(link.chars, rowsOf) }));
  return {
    designed,
    dramatised: designed.filter((r) => r.scenes.length > 0).sort((a, b) => b.scenes.length - a.scenes.length),
    undramatised: designed.filter((r) => r.scenes.length === 0),
  };
}

const relationshipTypes: Readonly<Record<string, { label: string; color: string }>> = {
  clash: { label: "Clash", color: "#ef4444" },
  complement: { label: "Complement", color: "#22c55e" },
  mirror: { label: "Mirror", color: "#0ea5e9" },
  trigger: { label: "Trigger", color: "#f59e0b" },
};

export function relationshipType(linkType: string): { label: string; color: string } {
  return Object.hasOwn(relationshipTypes, linkType) ? relationshipTypes[linkType] : { label: linkType || "Link", color: "#64748b" };
}

export interface Gravity {
  name: string;
  rows: readonly number[];
  count: number;
  share: number;
  pov: number;
  first: number;
  last: number;
  absence: { length: number; start: number };
}

export function gravity(cast: readonly Presence[], rows: readonly SceneRow[]): Gravity[] {
  const povCounts = new Map<string, number>();
  for (const row of rows) if (row.pov) povCounts.set(row.pov, (povCounts.get(row.pov) ?? 0) + 1);
  return cast.map(({ name, rows: on }) => {
    let absence = { length: 0, start: -1 };
    for (let k = 1; k < on.length; k++) {
      const gap = on[k] - on[k - 1] - 1;
      if (gap > absence.length) absence = { length: gap, start: on[k - 1] + 1 };
    }
    return {
      name,
      rows: on,
      count: on.length,
      share: rows.length > 0 ? on.length / rows.length : 0,
      pov: povCounts.get(name) ?? 0,
      first: on[0],
      last: on[on.length - 1],
      absence,
    };
  });
}

export const povSceneCount = (rows: readonly SceneRow[]): number => rows.filter((row) => row.pov).length;
