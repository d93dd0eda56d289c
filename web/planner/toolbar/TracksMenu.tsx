// The Tracks menu: a new track, then one row per titled track in drawing
// order ("Orphan Scenes" left out) to make active or drag to another place.

import { useState } from "react";
import type { TrackGroup } from "../board/tracks";
import { counted } from "../text/counted";

export interface TracksMenuProps {
  tracks: readonly TrackGroup[];
  /** The scenes of a track, its spare slot not counted. */
  sceneCount: (track: TrackGroup) => number;
  onClose: () => void;
  onAdd?: () => void;
  onActivate: (track: TrackGroup) => void;
  onReorder?: (dragged: string, target: string) => void;
}

export function TracksMenu({ tracks, sceneCount, onClose, onAdd, onActivate, onReorder }: TracksMenuProps) {
  const [dragged, setDragged] = useState<TrackGroup | null>(null);
  return (
    <div className="w-[420px] max-w-[92vw]">
      <div className="flex items-center justify-between px-3 py-1.5">
        <span className="text-[11px] font-semibold tracking-wide text-muted">TRACKS</span>
        {onAdd && (
          <button
            type="button"
            className="rounded-md bg-navy px-2.5 py-1 text-xs font-medium text-background"
            onClick={() => {
              onClose();
              onAdd();
            }}
          >
            New Track
          </button>
        )}
      </div>
      <ul>
        {tracks.map((track, index) => {
          const scenes = sceneCount(track);
          return (
            <li
              key={track.chapterIdx}
              data-track-row={track.title ?? ""}
              draggable={!!onReorder}
              className="flex items-center gap-2 rounded-md px-2 py-1 hover:bg-highlight"
              onDragStart={() => setDragged(track)}
              onDragEnd={() => setDragged(null)}
              onDragOver={(event) => {
                if (dragged && dragged !== track) event.preventDefault();
              }}
              onDrop={(event) => {
                event.preventDefault();
                if (dragged?.title && track.title && onReorder) onReorder(dragged.title, track.title);
                setDragged(null);
              }}
            >
              {onReorder && <span className="cursor-grab text-muted" aria-hidden>⠿</span>}
              <span className="w-5 text-right text-xs text-muted">{index + 1}</span>
              <button
                type="button"
                className="min-w-0 flex-1 truncate text-left"
                onClick={() => {
                  onActivate(track);
                  onClose();
                }}
              >
                {track.title}
              </button>
              <span className="text-xs text-muted">{counted(scenes, "scene")}</span>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
