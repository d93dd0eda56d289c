// The tagged-notes strip as the two engines show it: the board's notes tagged
// to the character or location in view, with the page's actions to add one,
// open one and see them all in the notes panel.

import { TaggedNotes } from "../tools/TaggedNotes";
import type { StickyNote } from "../records/stickyNotes";
import type { CharacterEngineProps } from "./characterEngineProps";
import type { LocationEngineProps } from "./locationEngineProps";

interface StripProps {
  notes: readonly StickyNote[];
  charColors: { readonly [name: string]: string };
  slotTitles: readonly (string | null)[];
  emptyHint: string;
  onOpenNote?: (note: StickyNote) => void;
  onViewAll?: () => void;
  onAddNote?: () => void;
}

function Strip({ notes, onOpenNote, ...rest }: StripProps) {
  return (
    <TaggedNotes
      {...rest}
      notes={notes}
      onOpenNote={(id) => {
        const note = notes.find((n) => n.id === id);
        if (note) onOpenNote?.(note);
      }}
    />
  );
}

export function CharacterNotes({ props, name }: { props: CharacterEngineProps; name: string }) {
  if (!props.stickyNotes) return null;
  return (
    <Strip
      notes={props.stickyNotes.filter((note) => note.chars.includes(name))}
      charColors={props.charColors}
      slotTitles={props.slotTitles}
      emptyHint="No notes tagged to this character yet."
      onOpenNote={props.onOpenNote}
      onViewAll={props.onViewNotesForChar && (() => props.onViewNotesForChar?.(name))}
      onAddNote={props.onAddTaggedNote && (() => props.onAddTaggedNote?.(name))}
    />
  );
}

export function LocationNotes({ props, name }: { props: LocationEngineProps; name: string }) {
  if (!props.onViewNotesForLocation) return null;
  return (
    <Strip
      notes={(props.stickyNotes ?? []).filter((note) => note.locations?.includes(name))}
      charColors={props.charColors ?? {}}
      slotTitles={props.slotTitles}
      emptyHint="No notes tagged to this location yet."
      onOpenNote={props.onOpenNote}
      onViewAll={() => props.onViewNotesForLocation?.(name)}
      onAddNote={props.onAddTaggedNote && (() => props.onAddTaggedNote?.(name))}
    />
  );
}
