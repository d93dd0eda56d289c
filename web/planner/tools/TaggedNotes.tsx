// The tagged-notes strip the character and location engines show: the notes
// tagged to what is in view, open ones first and newest first, with the
// actions to add one and to see them all in the notes panel.

import { StickyNoteTile } from "./StickyNoteTile";
import type { StickyNote } from "../records/stickyNotes";

export interface TaggedNotesProps {
  notes: readonly StickyNote[];
  charColors: Readonly<Record<string, string>>;
  slotTitles?: readonly (string | null)[];
  onOpenNote(id: string): void;
  onViewAll?: () => void;
  onAddNote?: () => void;
  hideViewAll?: boolean;
  emptyHint?: string;
}

/** Not-done notes first, newest first within each group. */
export function taggedNoteOrder(notes: readonly StickyNote[]): StickyNote[] {
  return [...notes].sort((a, b) => Number(a.done) - Number(b.done) || b.createdAt - a.createdAt);
}

export function TaggedNotes({ notes, charColors, slotTitles, onOpenNote, onViewAll, onAddNote, hideViewAll, emptyHint = "No notes tagged yet." }: TaggedNotesProps) {
  const width = notes.length > 2 ? "44%" : 180;
  return (
    <section data-tagged-notes className="text-xs">
      <div className="mb-1 flex items-center gap-2">
        <h3 className="flex-1 font-semibold">
          Tagged Notes{notes.length > 0 ? ` · ${notes.length}` : ""}
        </h3>
        {onAddNote && (
          <button type="button" onClick={onAddNote}>
            + Add new note
          </button>
        )}
        {notes.length > 0 && !hideViewAll && onViewAll && (
          <button type="button" onClick={onViewAll}>
            View all →
          </button>
        )}
      </div>
      {notes.length === 0 ? (
        <p className="text-slate-500">{emptyHint}</p>
      ) : (
        <div className="flex gap-2 overflow-x-auto pb-1">
          {taggedNoteOrder(notes).map((note) => (
            <StickyNoteTile
              key={note.id}
              note={note}
              charColors={charColors}
              slotTitles={slotTitles}
              width={width}
              onClick={() => onOpenNote(note.id)}
            />
          ))}
        </div>
      )}
    </section>
  );
}
