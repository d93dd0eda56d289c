// The note under one step of an arc: what matters about the item at that
// slot, and a "temperature" colour from a small palette.

import { useEffect, useRef, useState } from "react";
import { isLightColor } from "../records/colors";
import { arcNoteColors, type ArcNote } from "../records/arcRecords";

export interface ArcNoteEditorProps {
  slotIdx: number;
  arcNote: ArcNote | null;
  cardW: number;
  onUpdate(slotIdx: number, note: ArcNote | null): void;
  dark?: boolean;
}

/** The stored note: none when it has neither non-blank text nor a colour; the text as typed. */
function arcNoteValue(note: string, color: string | null): ArcNote | null {
  return note.trim() !== "" || color !== null ? { note, color } : null;
}

export function ArcNoteEditor({ slotIdx, arcNote, cardW, onUpdate, dark = false }: ArcNoteEditorProps) {
  const color = arcNote?.color ?? null;
  const stored = arcNote?.note ?? "";
  // Typed text is kept here too: blank text is not stored, and the field should not lose it.
  const [text, setText] = useState(stored);
  const sent = useRef(stored);
  useEffect(() => {
    if (stored !== sent.current) {
      sent.current = stored;
      setText(stored);
    }
  }, [stored]);

  const [paletteOpen, setPaletteOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!paletteOpen) return;
    const closeOutside = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setPaletteOpen(false);
    };
    document.addEventListener("mousedown", closeOutside);
    return () => document.removeEventListener("mousedown", closeOutside);
  }, [paletteOpen]);

  const update = (note: string, nextColor: string | null) => {
    const value = arcNoteValue(note, nextColor);
    sent.current = value?.note ?? "";
    onUpdate(slotIdx, value);
  };
  const choose = (next: string | null) => {
    setPaletteOpen(false);
    update(text, next === color ? null : next);
  };

  const lightText = color !== null ? !isLightColor(color) : dark;
  return (
    <div
      ref={root}
      data-arc-note={slotIdx}
      className="relative mt-1 flex items-start gap-1 rounded-md border p-1"
      style={{
        width: cardW,
        background: color ?? (dark ? "rgba(255,255,255,0.06)" : "#ffffff"),
        borderColor: dark ? "rgba(255,255,255,0.12)" : "#e2e8f0",
        color: lightText ? "#f8fafc" : "#1e293b",
      }}
    >
      <textarea
        aria-label="Arc note"
        className="min-w-0 flex-1 resize-y bg-transparent text-[11px] leading-snug outline-none placeholder:opacity-60"
        style={{ minHeight: 42, color: "inherit" }}
        placeholder="Key info for this arc beat."
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          update(event.target.value, color);
        }}
      />
      <button
        type="button"
        title="Temperature colour"
        data-note-color={color ?? ""}
        className="h-4 w-4 shrink-0 rounded-full"
        style={{ background: color ?? "transparent", border: color ? "1px solid rgba(0,0,0,0.2)" : "1px dashed currentColor" }}
        onClick={() => setPaletteOpen((open) => !open)}
      />
      {paletteOpen && (
        <div data-note-palette="" className="absolute top-6 right-1 z-10 flex gap-1 rounded-md bg-slate-800 p-1 shadow-lg">
          {arcNoteColors.map((entry) => (
            <button
              key={entry}
              type="button"
              aria-label={entry}
              aria-pressed={entry === color}
              className="h-4 w-4 rounded-full"
              style={{ background: entry, outline: entry === color ? "2px solid #fff" : undefined }}
              onClick={() => choose(entry)}
            />
          ))}
          <button type="button" title="Clear colour" className="h-4 w-4 text-[10px] leading-4 text-slate-200" onClick={() => choose(null)}>
            ✕
          </button>
        </div>
      )}
    </div>
  );
}
