// The header of a lane: the track's title, which makes the track active when
// pressed and can be renamed by double-clicking, its collapse toggle and, for
// titled tracks, its remove button. Titled tracks can be dragged by the
// header onto another header to reorder them.

import { useState, type DragEvent } from "react";

export interface TrackHeaderProps {
  title: string;
  active: boolean;
  collapsed: boolean;
  /** A toggle for a track that does not exist yet creates it. */
  exists?: boolean;
  tourAnchor?: string;
  onActivate: () => void;
  onToggle: () => void;
  onRename: (title: string) => void;
  onRemove?: () => void;
  /** Set for tracks that can be reordered: the title of the track dropped onto. */
  reorder?: { title: string; onDropOn: (dragged: string) => void };
}

const trackDragType = "application/x-quillarc-track";

export function TrackHeader({ title, active, collapsed, exists = true, tourAnchor, onActivate, onToggle, onRename, onRemove, reorder }: TrackHeaderProps) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(title);
  const finish = (keep: boolean) => {
    setEditing(false);
    const next = text.trim();
    if (keep && next && next !== title) onRename(next);
  };
  const dragProps = reorder
    ? {
        draggable: !editing,
        onDragStart: (event: DragEvent) => event.dataTransfer.setData(trackDragType, reorder.title),
        onDragOver: (event: DragEvent) => {
          if (event.dataTransfer.types.includes(trackDragType)) event.preventDefault();
        },
        onDrop: (event: DragEvent) => {
          const dragged = event.dataTransfer.getData(trackDragType);
          if (dragged && dragged !== reorder.title) reorder.onDropOn(dragged);
        },
      }
    : {};
  return (
    <div data-track-header={title} data-tour={tourAnchor} className="flex items-center gap-1 py-1" {...dragProps}>
      <button
        type="button"
        aria-label={collapsed || !exists ? `Expand ${title}` : `Collapse ${title}`}
        className="w-5 rounded text-xs text-slate-500 hover:bg-slate-200/60"
        onClick={onToggle}
      >
        {collapsed || !exists ? "▸" : "▾"}
      </button>
      {editing ? (
        <input
          autoFocus
          aria-label="Track title"
          className="rounded border border-slate-300 px-2 py-0.5 text-xs"
          value={text}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") finish(true);
            if (event.key === "Escape") finish(false);
          }}
          onBlur={() => finish(true)}
        />
      ) : (
        <button
          type="button"
          className={`rounded-full px-3 py-0.5 text-xs font-semibold ${active ? "bg-indigo-600 text-white" : "bg-slate-200 text-slate-700"}`}
          onClick={onActivate}
          onDoubleClick={() => {
            setText(title);
            setEditing(true);
          }}
        >
          {title}
        </button>
      )}
      {onRemove && exists && (
        <button type="button" title="Remove track" aria-label={`Remove ${title}`} className="rounded px-1 text-xs text-slate-400 hover:text-red-600" onClick={onRemove}>
          ✕
        </button>
      )}
    </div>
  );
}
