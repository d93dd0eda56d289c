// The header of a lane: the track's title pill, which makes the track active
// and folds or unfolds it when pressed and can be renamed by double-clicking,
// its collapse toggle and, for titled tracks, its remove button. Titled tracks can be dragged by the
// header onto another header to reorder them.

import { memo, useState, type DragEvent } from "react";
import { orphanScenesTitle } from "../../records/boardIndexes";

const newTrackTitle = "New Track";
const pillTooltip = "Click to select and collapse/expand · double-click title to rename";

/**
 * The title a rename gives: the trimmed text, "New Track" for a blank one, or
 * null to keep the old title. Tracks are found by title, so a second
 * "Orphan Scenes" track is never made.
 */
export function renamedTrackTitle(text: string, old: string): string | null {
  const next = text.trim() || newTrackTitle;
  return next === old || next === orphanScenesTitle ? null : next;
}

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

function TrackHeaderView({ title, active, collapsed, exists = true, tourAnchor, onActivate, onToggle, onRename, onRemove, reorder }: TrackHeaderProps) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(title);
  const orphan = title === orphanScenesTitle;
  const open = exists && !collapsed;
  const finish = () => {
    setEditing(false);
    const next = renamedTrackTitle(text, title);
    if (next !== null) onRename(next);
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
        aria-label={open ? "Collapse track" : "Expand track"}
        title={open ? "Collapse track" : "Expand track"}
        className="w-5 rounded text-xs text-muted hover:bg-slate-200/60"
        onClick={onToggle}
      >
        {open ? "▲" : "▶"}
      </button>
      {editing ? (
        <input
          autoFocus
          aria-label="Track title"
          className="rounded border border-slate-300 px-2 py-0.5 text-xs"
          value={text}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" || event.key === "Escape") finish();
          }}
          onBlur={finish}
        />
      ) : (
        <button
          type="button"
          title={pillTooltip}
          className={`group relative rounded-full px-3 py-0.5 text-xs font-semibold ${active ? "bg-indigo-600 text-white" : orphan ? "text-sky-900" : "bg-slate-200 text-slate-700"}`}
          style={orphan && !active ? { background: "repeating-linear-gradient(135deg, #dbeafe 0 6px, #bfdbfe 6px 12px)" } : undefined}
          onClick={() => {
            onActivate();
            if (exists) onToggle();
          }}
          onDoubleClick={() => {
            if (orphan) return;
            setText(title);
            setEditing(true);
          }}
        >
          <span title={orphan ? orphanScenesTitle : undefined} className="group-hover:opacity-30">
            {title || newTrackTitle}
          </span>
          <span aria-hidden className="pointer-events-none absolute inset-0 hidden items-center justify-center group-hover:flex">
            {open ? "Minimise" : "View"}
          </span>
        </button>
      )}
      {collapsed && exists && <span className="text-[11px] text-muted">collapsed</span>}
      {onRemove && exists && (
        <button type="button" title="Remove track" aria-label={`Remove ${title}`} className="rounded px-1 text-xs text-muted hover:text-red-600" onClick={onRemove}>
          ✕
        </button>
      )}
    </div>
  );
}

/** Redrawn when its values or callbacks change: the board hands each lane the same callbacks across edits. */
export const TrackHeader = memo(TrackHeaderView);
