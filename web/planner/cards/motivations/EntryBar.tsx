// One motivation entry as a bar: its text (editable in place), the scene it
// belongs to and a remove button.

import { useState, type KeyboardEvent } from "react";
import { motivationTypeInfo, type MotivationEntry } from "../../records/motivationTypes";

export interface EntryBarProps {
  entry: MotivationEntry;
  onRemove?: () => void;
  onEdit?: (text: string) => void;
  sceneLabel?: string;
  onNavigate?: () => void;
  light?: boolean;
}

export function EntryBar({ entry, onRemove, onEdit, sceneLabel, onNavigate, light }: EntryBarProps) {
  const [draft, setDraft] = useState<string | null>(null);
  const color = motivationTypeInfo(entry.type).color;
  const store = () => {
    const text = (draft ?? "").trim();
    if (text && text !== entry.text) onEdit?.(text);
    setDraft(null);
  };
  const onKey = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key === "Enter" && !event.shiftKey) {
      event.preventDefault();
      store();
    } else if (event.key === "Escape") {
      event.stopPropagation();
      setDraft(null);
    }
  };
  return (
    <div
      className={`group flex items-start gap-1 rounded border-l-4 px-2 py-1 text-xs ${light ? "bg-white text-slate-800" : "bg-black/10"}`}
      style={{ borderLeftColor: color }}
      data-entry-bar={entry.id}
    >
      {draft !== null ? (
        <textarea
          aria-label="Entry text"
          className="min-w-0 flex-1 resize-none bg-transparent"
          value={draft}
          autoFocus
          onChange={(event) => setDraft(event.target.value)}
          onKeyDown={onKey}
          onBlur={store}
        />
      ) : (
        <span className={`min-w-0 flex-1 whitespace-pre-wrap ${onEdit ? "cursor-text" : ""}`} onClick={onEdit ? () => setDraft(entry.text) : undefined}>
          {entry.text}
        </span>
      )}
      {sceneLabel && (
        <button type="button" title="Go to stack" className="shrink-0 opacity-70" onClick={onNavigate}>
          {sceneLabel} ↗
        </button>
      )}
      {onRemove && (
        <button type="button" title="Remove" className="shrink-0 opacity-0 group-hover:opacity-100" onClick={onRemove}>
          ✕
        </button>
      )}
    </div>
  );
}
