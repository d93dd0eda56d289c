// The Character Engine's list: the order of the rows ("A-Z" or the three
// hierarchy zones), moves between zones, drops, counts and the removal text.

import type { CharacterOrder, EntriesByName, Zone } from "../records/characterRecords";
import type { MotivationEntry } from "../records/motivationTypes";
import { own } from "../records/recordValues";

const zones: readonly Zone[] = ["main", "secondary", "extras"];
export const zoneHeadings: Readonly<Record<Zone, string>> = { main: "Main", secondary: "Secondary", extras: "Extras" };
export const zoneLetters: Readonly<Record<Zone, string>> = { main: "M", secondary: "S", extras: "E" };
export const nextZone: Readonly<Record<Zone, Zone>> = { main: "secondary", secondary: "extras", extras: "main" };

export interface ListRow {
  name: string;
  /** In hierarchy mode: the row's zone, and its heading on the zone's first row. */
  zone?: Zone;
  heading?: string;
}

/** The zones as shown: names that still exist, each once, and every other character at the end of "Extras". */
function shownZones(chars: readonly string[], order: CharacterOrder): Record<Zone, string[]> {
  const known = new Set(chars);
  const placed = new Set<string>();
  const keep = (list: readonly string[]) => list.filter((n) => known.has(n) && !placed.has(n) && placed.add(n));
  const main = keep(order.zones.main);
  const secondary = keep(order.zones.secondary);
  const extras = keep(order.zones.extras);
  return { main, secondary, extras: [...extras, ...chars.filter((n) => !placed.has(n))] };
}

export function characterRows(chars: readonly string[], order: CharacterOrder): ListRow[] {
  if (order.mode !== "manual") return [...chars].sort((a, b) => a.localeCompare(b)).map((name) => ({ name }));
  const shown = shownZones(chars, order);
  return zones.flatMap((zone) => shown[zone].map((name, i) => ({ name, zone, ...(i === 0 ? { heading: zoneHeadings[zone] } : {}) })));
}

function zoneOf(chars: readonly string[], order: CharacterOrder, name: string): Zone {
  const shown = shownZones(chars, order);
  return zones.find((z) => shown[z].includes(name)) ?? "extras";
}

/** The name moved to the end of the next zone (main, secondary, extras, main). */
export function moveToNextZone(chars: readonly string[], order: CharacterOrder, name: string): CharacterOrder {
  const to = nextZone[zoneOf(chars, order, name)];
  const without = (list: readonly string[]) => list.filter((n) => n !== name);
  const next = { main: without(order.zones.main), secondary: without(order.zones.secondary), extras: without(order.zones.extras) };
  next[to] = [...next[to], name];
  return { ...order, zones: next };
}

/** The dragged name taken from its zone and put before or after the target in the target's zone. */
export function dropInOrder(
  chars: readonly string[],
  order: CharacterOrder,
  dragged: string,
  target: string,
  where: "before" | "after",
): CharacterOrder {
  if (dragged === target) return order;
  const shown = shownZones(chars, order);
  for (const z of zones) shown[z] = shown[z].filter((n) => n !== dragged);
  const zone = zones.find((z) => shown[z].includes(target)) ?? "extras";
  const at = shown[zone].indexOf(target);
  shown[zone].splice(at < 0 ? shown[zone].length : where === "before" ? at : at + 1, 0, dragged);
  return { ...order, zones: shown };
}

/** The character's motivation entries: its profile's and those it carries in every scene. */
export function motivationCount(
  name: string,
  profiles: EntriesByName<MotivationEntry>,
  slotMotivations: readonly (EntriesByName<MotivationEntry> | null | undefined)[],
): number {
  const inScenes = slotMotivations.reduce((n, cell) => n + (own(cell ?? undefined, name)?.length ?? 0), 0);
  return (own(profiles, name)?.length ?? 0) + inScenes;
}

const counted = (n: number, one: string, many: string) => (n > 0 ? [`${n} ${n === 1 ? one : many}`] : []);

export function removalText(counts: { motivations: number; facts: number; backstory: number }): string {
  const parts = [
    ...counted(counts.motivations, "motivation entry", "motivation entries"),
    ...counted(counts.facts, "fact", "facts"),
    ...counted(counts.backstory, "backstory entry", "backstory entries"),
    "notes",
    "photo",
    "scene links",
  ];
  return `This will permanently remove the character and all attached data: ${parts.join(", ")}, and any references in PP/SQ/KN items. This cannot be undone.`;
}
