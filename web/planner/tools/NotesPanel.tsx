// The notes panel: the active board's sticky notes with search, filters by
// category, character and location, "Hide done", three sorts and the
// counts, a "New Note" tile and the editor for the note being edited.

import { useEffect, useState, type DragEvent } from "react";
import { StickyNoteEditor } from "./StickyNoteEditor";
import { StickyNoteTile } from "./StickyNoteTile";
import {
  newStickyNote,
  noteCounts,
  shownNotes,
  stickyNoteCategories,
  type NoteFilters,
  type NoteSort,
  type StickyNote,
  type StickyNoteCategory,
} from "../records/stickyNotes";

export interface NotesPanelProps {
  notes: readonly StickyNote[];
  allChars: readonly string[];
  allLocations: readonly string[];
  charColors: Readonly<Record<string, string>>;
  onChange(notes: StickyNote[]): void;
  onNoteDragStart?: (event: DragEvent, text: string) => void;
  noteEditId: string | null;
  setNoteEditId(id: string | null): void;
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  onClose?: () => void;
  initialFilterChars?: readonly string[];
  initialFilterLocs?: readonly string[];
  /** A new value resets the filters to the initial ones. */
  seedTick: number;
}

const sorts: readonly NoteSort[] = ["Recent", "Oldest", "Scene"];

interface MenuProps<T extends string> {
  name: string;
  items: readonly { id: T; label: string; color: string }[];
  chosen: readonly T[];
  open: boolean;
  onOpen(open: boolean): void;
  onChange(next: T[]): void;
}

function FilterMenu<T extends string>({ name, items, chosen, open, onOpen, onChange }: MenuProps<T>) {
  return (
    <div className="relative" data-notes-menu>
      <button type="button" className="rounded border border-card-border px-2 py-0.5" onClick={() => onOpen(!open)}>
        {chosen.length ? `${name} (${chosen.length})` : name}
      </button>
      {chosen.length > 0 && (
        <button type="button" title="Clear selection" className="ml-0.5" onClick={() => onChange([])}>
          ✕
        </button>
      )}
      {open && (
        <div role="menu" aria-label={name} className="absolute left-0 top-full z-10 mt-1 max-h-60 min-w-40 overflow-y-auto rounded border border-card-border bg-popup p-1 shadow-lg">
          {items.map((item) => {
            const on = chosen.includes(item.id);
            return (
              <button
                key={item.id}
                type="button"
                role="menuitemcheckbox"
                aria-checked={on}
                className="flex w-full items-center gap-2 rounded px-2 py-0.5 text-left hover:bg-highlight"
                style={{ color: item.color }}
                onClick={() => onChange(on ? chosen.filter((c) => c !== item.id) : [...chosen, item.id])}
              >
                <span>{on ? "☑" : "☐"}</span>
                {item.label}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}

export function NotesPanel(props: NotesPanelProps) {
  const { notes, charColors, slotTitles } = props;
  const initial = (): NoteFilters => ({
    categories: [],
    chars: props.initialFilterChars ?? [],
    locations: props.initialFilterLocs ?? [],
    hideDone: false,
    query: "",
    sort: "Recent",
  });
  const [filters, setFilters] = useState(initial);
  const [menu, setMenu] = useState<string | null>(null);
  useEffect(() => {
    setFilters((f) => ({ ...initial(), hideDone: f.hideDone, sort: f.sort }));
    // Only a new seed re-reads the initial filters.
  }, [props.seedTick]);
  useEffect(() => {
    if (menu === null) return;
    const close = (e: MouseEvent) => !(e.target as Element).closest?.("[data-notes-menu]") && setMenu(null);
    document.addEventListener("mousedown", close);
    return () => document.removeEventListener("mousedown", close);
  }, [menu]);

  const patch = (p: Partial<NoteFilters>) => setFilters((f) => ({ ...f, ...p }));
  const shown = shownNotes(notes, filters, slotTitles);
  const replace = (note: StickyNote) => props.onChange(notes.map((n) => (n.id === note.id ? note : n)));
  const editing = props.noteEditId === null ? undefined : notes.find((n) => n.id === props.noteEditId);
  const addNote = () => {
    const note = newStickyNote(Date.now());
    props.onChange([...notes, note]);
    props.setNoteEditId(note.id);
  };
  const menuOf = (name: string) => ({ open: menu === name, onOpen: (open: boolean) => setMenu(open ? name : null) });

  return (
    <section data-notes-panel className="flex h-full flex-col bg-popup text-foreground">
      <div className="flex flex-wrap items-center gap-2 border-b border-card-border p-3 text-xs">
        <input
          aria-label="Search notes"
          placeholder="Search notes…"
          className="min-w-40 flex-1 rounded border border-card-border px-2 py-1"
          value={filters.query}
          onChange={(e) => patch({ query: e.target.value })}
        />
        <button
          type="button"
          title={filters.hideDone ? "Show completed notes" : "Hide completed notes"}
          className="rounded border border-card-border px-2 py-0.5"
          onClick={() => patch({ hideDone: !filters.hideDone })}
        >
          {filters.hideDone ? "Show done" : "Hide done"}
        </button>
        <select aria-label="Sort" className="rounded border border-card-border px-1 py-0.5" value={filters.sort} onChange={(e) => patch({ sort: e.target.value as NoteSort })}>
          {sorts.map((s) => (
            <option key={s}>{s}</option>
          ))}
        </select>
        <FilterMenu<StickyNoteCategory>
          name="Category"
          items={stickyNoteCategories}
          chosen={filters.categories}
          onChange={(categories) => patch({ categories })}
          {...menuOf("Category")}
        />
        {props.allChars.length > 0 && (
          <FilterMenu
            name="Character"
            items={props.allChars.map((c) => ({ id: c, label: c, color: charColors[c] || "#94a3b8" }))}
            chosen={filters.chars}
            onChange={(chars) => patch({ chars })}
            {...menuOf("Character")}
          />
        )}
        {props.allLocations.length > 0 && (
          <FilterMenu
            name="Location"
            items={props.allLocations.map((l) => ({ id: l, label: l, color: "#b45309" }))}
            chosen={filters.locations}
            onChange={(locations) => patch({ locations })}
            {...menuOf("Location")}
          />
        )}
        <span data-notes-counts className="ml-auto text-muted">{noteCounts(shown, notes)}</span>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto p-3">
        <div className="grid gap-3" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(180px, 1fr))" }}>
          <button type="button" className="flex items-center justify-center rounded-md border-2 border-dashed border-card-border text-sm text-muted" style={{ height: 104 }} onClick={addNote}>
            New Note
          </button>
          {shown.map((note) => (
            <StickyNoteTile
              key={note.id}
              note={note}
              charColors={charColors}
              slotTitles={slotTitles}
              onClick={() => props.setNoteEditId(note.id)}
              onToggleDone={() => replace({ ...note, done: !note.done })}
              onDragStart={props.onNoteDragStart}
            />
          ))}
        </div>
        {notes.length === 0 && <p className="mt-3 text-center text-sm text-muted">Click New Note to start capturing ideas, todos or reminders</p>}
        {props.onClose && (
          <button type="button" className="mt-4 text-xs text-muted" onClick={props.onClose}>
            ✕ Close Notes panel
          </button>
        )}
      </div>
      {editing && (
        <StickyNoteEditor
          note={editing}
          charColors={charColors}
          allChars={props.allChars}
          allLocations={props.allLocations}
          slotTitles={slotTitles}
          stackTitles={props.stackTitles}
          onChange={replace}
          onDelete={() => {
            props.onChange(notes.filter((n) => n.id !== editing.id));
            props.setNoteEditId(null);
          }}
          onClose={() => props.setNoteEditId(null)}
        />
      )}
    </section>
  );
}
