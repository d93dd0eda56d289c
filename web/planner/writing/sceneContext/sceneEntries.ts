// The character entries a scene shows beside its prose: every motivation the
// scene holds, and the facts and backstory entries linked to its slot.

import type { CharacterFact } from "../../records/characterRecords";
import type { MotivationEntry } from "../../records/motivationTypes";

type SceneEntryKind = "motivation" | "facts" | "backstory";

export interface SceneEntryRow {
  character: string;
  kind: SceneEntryKind;
  entry: MotivationEntry | CharacterFact;
}

type ByName<T> = Readonly<Record<string, readonly T[]>>;

/** The character's list; a name such as "constructor" is an ordinary key. */
export const entriesOf = <T,>(map: ByName<T> | null | undefined, name: string): readonly T[] => {
  const list = map && Object.hasOwn(map, name) ? map[name] : null;
  return Array.isArray(list) ? list : [];
};

/** Per character in order: its motivations, then its facts and backstory entries that name the slot. */
export function sceneEntryRows(
  chars: readonly string[],
  motivations: ByName<MotivationEntry> | null | undefined,
  facts: ByName<CharacterFact> | null | undefined,
  backstory: ByName<CharacterFact> | null | undefined,
  slot: number | null,
): SceneEntryRow[] {
  const linked = (entry: CharacterFact) => slot !== null && (entry.sceneRefs ?? []).includes(slot);
  return chars.flatMap((character) => [
    ...entriesOf(motivations, character).map((entry) => ({ character, kind: "motivation" as const, entry })),
    ...entriesOf(facts, character).filter(linked).map((entry) => ({ character, kind: "facts" as const, entry })),
    ...entriesOf(backstory, character).filter(linked).map((entry) => ({ character, kind: "backstory" as const, entry })),
  ]);
}

/**
 * The entry without its links to the slot. `sceneRefStacks` runs parallel to
 * `sceneRefs`, so the same positions leave both, and every other link keeps
 * its stacked card.
 */
export function withoutScene<T extends Pick<CharacterFact, "sceneRefs" | "sceneRefStacks">>(entry: T, slot: number): T {
  const refs = entry.sceneRefs ?? [];
  const keep = refs.map((ref) => ref !== slot);
  const next = { ...entry, sceneRefs: refs.filter((_, i) => keep[i]) };
  if (Array.isArray(entry.sceneRefStacks)) next.sceneRefStacks = refs.map((_, i) => entry.sceneRefStacks![i] ?? null).filter((_, i) => keep[i]);
  return next;
}
