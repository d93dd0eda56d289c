// One character's profile as the panel and the expanded view edit it: its
// three lists with their change callbacks, deletion with undo that puts the
// entry back into the list as it is then, and the rows' shared context.

import type { OrphanSceneRequest } from "../board/orphanSceneRequest";
import type { CharacterEngineProps } from "./characterEngineProps";
import type { EntryContext } from "./EntrySection";
import type { EntryKind, ProfileEntry } from "./entryKinds";
import { entryKinds } from "./entryKinds";
import { removeEntry, restoreEntry } from "./profileEdits";
import { own } from "../records/recordValues";

export interface ProfileLists {
  entries(kind: EntryKind): readonly ProfileEntry[];
  change(kind: EntryKind, entries: ProfileEntry[]): void;
  /** Whether the list can be edited here (the dashboard edits motivations only). */
  editable(kind: EntryKind): boolean;
}

export function profileLists(props: CharacterEngineProps, name: string): ProfileLists {
  const records = {
    motivations: props.charProfiles,
    facts: props.charFacts ?? {},
    backstory: props.charBackstory ?? {},
  } as const;
  const callbacks = {
    motivations: props.onProfileChange as ((n: string, e: ProfileEntry[]) => void) | undefined,
    facts: props.onCharFactsChange as ((n: string, e: ProfileEntry[]) => void) | undefined,
    backstory: props.onCharBackstoryChange as ((n: string, e: ProfileEntry[]) => void) | undefined,
  };
  return {
    entries: (kind) => (own(records[kind] as { readonly [n: string]: readonly ProfileEntry[] }, name) ?? []) as readonly ProfileEntry[],
    change: (kind, entries) => callbacks[kind]?.(name, entries),
    editable: (kind) => callbacks[kind] !== undefined,
  };
}

/**
 * Removes an entry now and offers to put it back: the restore reads the
 * records as they are when "Undo" is pressed, under the character's name
 * then, so entries added or edited meanwhile stay.
 */
export function deleteEntryWithUndo(
  latest: () => { props: CharacterEngineProps; nameOf: (name: string) => string },
  deleteWithUndo: (label: string, apply: () => void, restore: () => void) => void,
  name: string,
  kind: EntryKind,
  id: string,
): void {
  const now = latest();
  const { index, entry, list } = removeEntry(profileLists(now.props, name).entries(kind), id);
  if (!entry) return;
  deleteWithUndo(
    entryKinds[kind].removed,
    () => profileLists(now.props, name).change(kind, list),
    () => {
      const then = latest();
      const current = then.nameOf(name);
      const lists = profileLists(then.props, current);
      lists.change(kind, restoreEntry(lists.entries(kind), entry, index));
    },
  );
}

export function orphanRequest(name: string, entry: ProfileEntry): OrphanSceneRequest {
  return {
    name: `${name} — ${entry.text}`,
    premise: entry.text,
    chars: [name],
    ...(entry.date ? { date: entry.date } : {}),
  };
}

export function entryContext(props: CharacterEngineProps, name: string, extra: Pick<EntryContext, "addOrphanScene" | "onSetBioAge">): EntryContext {
  const bio = own(props.charBios ?? {}, name);
  const age = bio?.age !== undefined && bio.age.trim() !== "" ? Number(bio.age) : NaN;
  return {
    charLabel: name,
    bioAge: age,
    boardId: props.boardId,
    slotTitles: props.slotTitles,
    stackTitles: props.stackTitles ?? [],
    nonNullMask: props.nonNullMask ?? props.slotTitles.map(() => true),
    onNavigateToSlot: props.onNavigateToSlot,
    ...extra,
  };
}
