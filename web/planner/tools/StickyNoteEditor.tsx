// The sticky-note editor: a modal over the panel that writes every change
// through at once: category, linked scene, text, characters, locations, done.

import { useState } from "react";
import { noteColorScheme, stickyNoteCategories, withNoteChars, type StickyNote } from "../records/stickyNotes";
import { DialogFrame } from "../../platform/DialogFrame";

export interface StickyNoteEditorProps {
  note: StickyNote;
  charColors: Readonly<Record<string, string>>;
  allChars: readonly string[];
  allLocations: readonly string[];
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  onChange(note: StickyNote): void;
  onDelete(): void;
  onClose(): void;
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

function ChipRow({ label, all, chosen, color, onChange }: { label: string; all: readonly string[]; chosen: readonly string[]; color: (n: string) => string; onChange(next: string[]): void }) {
  if (all.length === 0 && chosen.length === 0) return null;
  const names = [...new Set([...chosen, ...all])];
  return (
    <div className="flex flex-wrap items-center gap-1 text-xs">
      <span className="mr-1 font-semibold">{label}</span>
      {names.map((name) => {
        const on = chosen.includes(name);
        return (
          <button
            key={name}
            type="button"
            aria-pressed={on}
            className="rounded-full border px-2 py-0.5"
            style={on ? { background: color(name), color: "white", borderColor: color(name) } : { borderColor: "#cbd5e1" }}
            onClick={() => onChange(on ? chosen.filter((c) => c !== name) : [...chosen, name])}
          >
            {name}
          </button>
        );
      })}
    </div>
  );
}

export function StickyNoteEditor({ note, charColors, allChars, allLocations, slotTitles, stackTitles, onChange, onDelete, onClose }: StickyNoteEditorProps) {
  const [confirming, setConfirming] = useState(false);
  const scheme = noteColorScheme(note, charColors);
  const link = typeof note.slotIndex === "number" ? `${note.slotIndex}:${note.stackPos ?? ""}` : "";
  const scenes = slotTitles.flatMap((title, slot) => [
    { value: `${slot}:`, label: `#${twoDigits(slot + 1)} ${title || `Scene ${slot + 1}`}` },
    ...(stackTitles[slot] ?? []).map((t, j) => ({ value: `${slot}:${j}`, label: `#${twoDigits(slot + 1)}.${j + 1} ${t || `Scene ${slot + 1}.${j + 1}`}` })),
  ]);
  return (
    <DialogFrame
      onCancel={onClose}
      label="Edit note"
      backdropClassName="fixed inset-0 z-[900] flex items-center justify-center bg-black/20 backdrop-blur-sm"
      className="overflow-hidden rounded-lg bg-white text-slate-800 shadow-2xl"
      style={{ width: 380 }}
      backdropProps={{ "data-note-editor": true }}
    >
      <div style={{ height: 6, background: scheme.bar }} />
      <div className="flex flex-col gap-3 p-3">
        <div className="flex items-center gap-1 text-xs">
          <span className="mr-1 font-semibold">Category:</span>
          {stickyNoteCategories.map((c) => (
            <button
              key={c.id}
              type="button"
              aria-pressed={note.category === c.id}
              className="rounded-full border px-2 py-0.5"
              style={note.category === c.id ? { background: c.color, color: "white", borderColor: c.color } : { borderColor: c.color, color: c.color }}
              onClick={() => onChange({ ...note, category: note.category === c.id ? null : c.id })}
            >
              {c.label}
            </button>
          ))}
          <button type="button" aria-label="Close" className="ml-auto" onClick={onClose}>
            ✕
          </button>
        </div>
        {slotTitles.length > 0 && (
          <label className="flex items-center gap-2 text-xs">
            <span className="font-semibold">Scene:</span>
            <select
              aria-label="Scene"
              className="min-w-0 flex-1 rounded border border-slate-300 px-1 py-0.5"
              value={link}
              onChange={(e) => {
                const [slot, stack] = e.target.value.split(":");
                onChange({
                  ...note,
                  slotIndex: slot === undefined || slot === "" ? null : Number(slot),
                  stackPos: stack ? Number(stack) : null,
                  cardUid: null,
                });
              }}
            >
              <option value="">Not linked</option>
              {scenes.map((s) => (
                <option key={s.value} value={s.value}>
                  {s.label}
                </option>
              ))}
            </select>
          </label>
        )}
        <textarea
          autoFocus
          spellCheck
          rows={5}
          aria-label="Note text"
          placeholder="Write your note…"
          className="w-full resize-none rounded border border-slate-300 p-2 text-sm"
          value={note.text}
          onChange={(e) => onChange({ ...note, text: e.target.value })}
        />
        <ChipRow label="Characters:" all={allChars} chosen={note.chars} color={(n) => charColors[n] || "#2563eb"} onChange={(chars) => onChange(withNoteChars(note, chars))} />
        <ChipRow label="Locations:" all={allLocations} chosen={note.locations ?? []} color={() => "#b45309"} onChange={(l) => onChange({ ...note, locations: l.length ? l : null })} />
        <div className="flex items-center gap-2 border-t border-slate-200 pt-2 text-xs">
          <button type="button" onClick={() => onChange({ ...note, done: !note.done })}>
            {note.done ? "✓ Completed" : "○ Mark done"}
          </button>
          <span className="flex-1" />
          {confirming ? (
            <>
              <button type="button" className="rounded bg-red-600 px-2 py-0.5 text-white" onClick={onDelete}>
                Delete
              </button>
              <button type="button" onClick={() => setConfirming(false)}>
                Cancel
              </button>
            </>
          ) : (
            <button type="button" className="text-red-600" onClick={() => setConfirming(true)}>
              Delete
            </button>
          )}
          <button type="button" className="rounded bg-slate-800 px-3 py-0.5 text-white" onClick={onClose}>
            Done
          </button>
        </div>
      </div>
    </DialogFrame>
  );
}
