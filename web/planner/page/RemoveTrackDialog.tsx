import { isOrphanScenesTrack, type TrackSpan } from "../board/tracks";
import type { RemoveTrackMode } from "../board/trackOperations";
import { counted } from "../text/counted";

export interface RemoveTrackDialogProps {
  track: TrackSpan;
  /** Filled slots of the track. */
  cards: number;
  onRemove: (mode: RemoveTrackMode) => void;
  /** Clears the "Orphan Scenes" title; its scenes stay where they are. */
  onRemoveLabel: () => void;
  onCancel: () => void;
}

const cardsText = (n: number) => counted(n, "card");

/** Asked before a track is removed: keep its scenes in "Orphan Scenes" or delete them. */
export function RemoveTrackDialog({ track, cards, onRemove, onRemoveLabel, onCancel }: RemoveTrackDialogProps) {
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  const choice = "w-full rounded-md border border-card-border px-4 py-2 text-left text-sm hover:bg-highlight";
  const orphans = isOrphanScenesTrack(track);
  return (
    <div
      data-testid="remove-track-backdrop"
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      onMouseDown={(event) => event.target === event.currentTarget && onCancel()}
    >
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="remove-track-title"
        className="w-[440px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
      >
        <h2 id="remove-track-title" className="mb-2 text-lg font-semibold">{`Remove “${track.title ?? ""}”?`}</h2>
        {orphans ? (
          <p className="mb-6 text-sm text-muted">This removes the Orphan Scenes lane label. The scenes remain on the board.</p>
        ) : (
          <>
            <p className="mb-3 text-sm text-muted">
              {`This track has ${cardsText(cards)}. Choose what happens to ${cards === 1 ? "it" : "them"}.`}
            </p>
            <div className="mb-4 flex flex-col gap-2">
              <button type="button" className={choice} onClick={() => onRemove("keepScenes")}>
                <span className="block font-medium">Keep the scenes</span>
                <span className="block text-xs text-muted">Removes the track and moves its cards into Orphan Scenes. Nothing is lost.</span>
              </button>
              <button type="button" className={choice} onClick={() => onRemove("deleteScenes")}>
                <span className="block font-medium text-label-red">Delete the track and its scenes</span>
                <span className="block text-xs text-muted">
                  {`Permanently removes the track and all ${cardsText(cards)}. This cannot be undone.`}
                </span>
              </button>
            </div>
          </>
        )}
        <div className="flex justify-end gap-2">
          <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
            Cancel
          </button>
          {orphans && (
            <button type="button" className={`${button} bg-red-600 text-white hover:bg-red-700`} onClick={onRemoveLabel}>
              Remove label
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
