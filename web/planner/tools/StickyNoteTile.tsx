// One sticky note as a tile: its category's colours, a done toggle, three
// lines of text, its linked scene and its first characters.

import type { DragEvent } from "react";
import { noteColorScheme, type StickyNote } from "../records/stickyNotes";

export interface StickyNoteTileProps {
  note: StickyNote;
  charColors: Readonly<Record<string, string>>;
  slotTitles?: readonly (string | null)[];
  onClick(): void;
  /** Without it the tile shows no done toggle, as in the tagged-notes strip. */
  onToggleDone?: () => void;
  onDragStart?: (event: DragEvent, text: string) => void;
  width?: number | string;
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

export function StickyNoteTile({ note, charColors, slotTitles, onClick, onToggleDone, onDragStart, width }: StickyNoteTileProps) {
  const scheme = noteColorScheme(note, charColors);
  const linked = typeof note.slotIndex === "number" && slotTitles ? note.slotIndex : null;
  return (
    <div
      data-sticky-note={note.id}
      role="button"
      tabIndex={0}
      draggable={!!onDragStart}
      onDragStart={onDragStart && ((e) => onDragStart(e, note.text))}
      onClick={onClick}
      onKeyDown={(e) => e.key === "Enter" && onClick()}
      className="relative flex shrink-0 cursor-pointer flex-col overflow-hidden rounded-md shadow-sm"
      style={{ height: 104, width, background: scheme.bg, color: scheme.textCol, opacity: note.done ? 0.6 : 1 }}
    >
      <div style={{ height: 5, background: scheme.bar }} />
      <div className="flex items-center justify-between px-2 pt-1">
        <span className="text-[10px] font-semibold uppercase tracking-wide">{scheme.label}</span>
        {onToggleDone && (
          <button
            type="button"
            aria-label={note.done ? "Mark not done" : "Mark done"}
            aria-pressed={note.done}
            className="flex h-4 w-4 items-center justify-center rounded-full border text-[10px]"
            style={{ borderColor: scheme.bar, background: note.done ? scheme.bar : "transparent", color: "white" }}
            onClick={(e) => {
              e.stopPropagation();
              onToggleDone();
            }}
          >
            {note.done ? "✓" : ""}
          </button>
        )}
      </div>
      <p className={`line-clamp-3 px-2 text-xs ${note.done ? "line-through opacity-70" : ""} ${note.text ? "" : "italic opacity-60"}`}>
        {note.text || "Empty note…"}
      </p>
      <div className="mt-auto flex items-center gap-1 overflow-hidden px-2 pb-1 text-[10px]">
        {linked !== null && (
          <span className="truncate opacity-80">
            #{twoDigits(linked + 1)} {slotTitles?.[linked] ?? ""}
          </span>
        )}
        {note.chars.slice(0, 2).map((c) => (
          <span key={c} className="rounded px-1 text-white" style={{ background: charColors[c] || "#94a3b8" }}>
            {c}
          </span>
        ))}
        {note.chars.length > 2 && <span>+{note.chars.length - 2}</span>}
      </div>
    </div>
  );
}
