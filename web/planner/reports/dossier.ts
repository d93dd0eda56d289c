// The Development Dossier's sections: the characters on the rows or with
// motivations, their designed relationships, and the locations on the rows
// or with profiles, each with what the project records about it.

import type { MatrixLink, Presence } from "./cast";
import type { SceneRow } from "./sceneRows";

type Stored = { readonly [key: string]: unknown };
const textOf = (value: unknown): string => (typeof value === "string" ? value : "");
const listOf = (value: unknown): Stored[] =>
  Array.isArray(value) ? value.filter((item): item is Stored => typeof item === "object" && item !== null) : [];

const motivationLabels: Readonly<Record<string, string>> = {
  what: "Wants",
  need: "Needs",
  fear: "Fear",
  lie: "The lie believed",
  ghosts: "Ghost / wound",
  strategy: "Strategy",
  stakes: "Stakes",
  threshold: "Threshold",
  "facing-lie": "Facing the lie",
  trajectory: "Trajectory",
};

const locationLabels: Readonly<Record<string, string>> = {
  purpose: "Purpose",
  imposes: "Imposes",
  allows: "Allows",
  rules: "Rules",
  power: "Power",
  history: "History",
  atmosphere: "Atmosphere",
  outsiders: "Outsiders",
};

const labelled = (labels: Readonly<Record<string, string>>, key: string) => (Object.hasOwn(labels, key) ? labels[key] : key);

interface DossierLink {
  linkType: string;
  others: readonly string[];
  staged: boolean;
}

export interface DossierCharacter {
  name: string;
  rows: number;
  pov: number;
  motivations: readonly string[];
  links: readonly DossierLink[];
}

/** Characters on rows (the cast) together with those with motivations: most rows first, then most motivations. */
export function dossierCharacters(
  rows: readonly SceneRow[],
  cast: readonly Presence[],
  charProfiles: Stored,
  links: readonly MatrixLink[],
): DossierCharacter[] {
  const rowsOf = new Map(cast.map((person) => [person.name, person.rows]));
  const names = new Set(rowsOf.keys());
  for (const [name, entries] of Object.entries(charProfiles)) if (listOf(entries).length > 0) names.add(name);
  const povs = new Map<string, number>();
  for (const row of rows) if (row.pov) povs.set(row.pov, (povs.get(row.pov) ?? 0) + 1);
  const onRows = new Map<string, ReadonlySet<number>>();
  const rowSet = (name: string) => {
    if (!onRows.has(name)) onRows.set(name, new Set(rowsOf.get(name)));
    return onRows.get(name)!;
  };
  const together = (a: string, b: string) => (rowsOf.get(a) ?? []).some((row) => rowSet(b).has(row));
  return [...names]
    .map((name) => ({
      name,
      rows: rowsOf.get(name)?.length ?? 0,
      pov: povs.get(name) ?? 0,
      motivations: listOf(Object.hasOwn(charProfiles, name) ? charProfiles[name] : []).map(
        (entry) => `${labelled(motivationLabels, textOf(entry.type))}: ${textOf(entry.text)}`,
      ),
      links: links
        .filter((link) => link.chars.includes(name))
        .map((link) => {
          const others = link.chars.filter((other) => other !== name);
          return { linkType: link.linkType, others, staged: others.some((other) => together(name, other)) };
        }),
    }))
    .sort((a, b) => b.rows - a.rows || b.motivations.length - a.motivations.length);
}

export interface DossierLocation {
  name: string;
  rows: number;
  notes: string;
  entries: readonly string[];
}

/** Locations on rows together with profiled ones, most rows first. */
export function dossierLocations(rows: readonly SceneRow[], locProfiles: Stored): DossierLocation[] {
  const counts = new Map<string, number>();
  for (const row of rows) if (row.loc) counts.set(row.loc, (counts.get(row.loc) ?? 0) + 1);
  const names = new Set(counts.keys());
  for (const name of Object.keys(locProfiles)) names.add(name);
  return [...names]
    .map((name) => {
      const profile = Object.hasOwn(locProfiles, name) ? (locProfiles[name] as Stored | null) : null;
      return {
        name,
        rows: counts.get(name) ?? 0,
        notes: textOf(profile?.notes),
        entries: listOf(profile?.entries).map((entry) => `${labelled(locationLabels, textOf(entry.field))}: ${textOf(entry.text)}`),
      };
    })
    .sort((a, b) => b.rows - a.rows);
}

/** Pay-off lines: the name (or question text), its type and its stored status. */
export function threadLines(items: readonly Stored[], nameField: "name" | "text") {
  return items.map((item) => ({ name: textOf(item[nameField]).trim() || "Untitled", type: textOf(item.type), status: textOf(item.status) }));
}
