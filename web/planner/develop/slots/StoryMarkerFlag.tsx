// A story marker on the board: a small coloured flag with its label, which
// can be relabelled in place, recoloured, removed or dragged elsewhere.

import { useEffect, useRef, useState, type DragEvent, type MouseEvent } from "react";
import { useAdaptedColor } from "../../cards/widgets/useAdaptedColor";
import type { StoryMarker } from "../../records/boardRecord";
import { isLightColor } from "../../records/colors";

export interface StoryMarkerFlagProps {
  marker: StoryMarker;
  editing: boolean;
  onStartEdit: (id: string) => void;
  onEndEdit: (id: string, label: string | null) => void;
  onRemove: (id: string) => void;
  onOpenColors: (id: string, x: number, y: number) => void;
  /** The page sees the drag's end itself. */
  onDragStart: (event: DragEvent, id: string) => void;
}

export function StoryMarkerFlag({ marker, editing, onStartEdit, onEndEdit, onRemove, onOpenColors, onDragStart }: StoryMarkerFlagProps) {
  const color = useAdaptedColor()(marker.color);
  return (
    <div
      data-story-marker={marker.id}
      className="flex shrink-0 flex-col items-center self-stretch"
      style={{ width: 28 }}
      draggable={!editing}
      onDragStart={(event: DragEvent) => onDragStart(event, marker.id)}
    >
      <div className="flex items-center gap-0.5 rounded px-1 py-0.5 text-[9px] font-semibold" style={{ background: color, color: isLightColor(color) ? "#1b1e28" : "#ffffff" }}>
        <button
          type="button"
          title="Change colour"
          aria-label="Change colour"
          className="h-2 w-2 rounded-full border border-current/70"
          style={{ background: color }}
          onClick={(event: MouseEvent) => {
            event.stopPropagation();
            onOpenColors(marker.id, event.clientX, event.clientY);
          }}
        />
        <button type="button" title="Remove marker" aria-label="Remove marker" className="leading-none" onClick={() => onRemove(marker.id)}>
          ✕
        </button>
      </div>
      {editing ? (
        <MarkerLabelField label={marker.label} onEnd={(label) => onEndEdit(marker.id, label)} />
      ) : (
        <span
          data-marker-label
          className="mt-1 max-w-[28px] text-[9px] font-semibold [writing-mode:vertical-rl]"
          style={{ color }}
          onDoubleClick={() => onStartEdit(marker.id)}
        >
          {marker.label || "·"}
        </span>
      )}
      <div className="w-0.5 flex-1" style={{ background: color, opacity: 0.5 }} />
    </div>
  );
}

/** Enter or leaving the field keeps the text; Escape keeps the old label. */
function MarkerLabelField({ label, onEnd }: { label: string; onEnd: (label: string | null) => void }) {
  const [text, setText] = useState(label);
  const ended = useRef(false);
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);
  const end = (value: string | null) => {
    if (ended.current) return;
    ended.current = true;
    onEnd(value);
  };
  return (
    <input
      ref={field}
      aria-label="Marker label"
      className="mt-1 w-20 rounded border border-slate-300 px-1 text-[10px] text-slate-800"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onKeyDown={(event) => {
        if (event.key === "Enter") end(text);
        if (event.key === "Escape") end(null);
      }}
      onBlur={() => end(text)}
    />
  );
}
