// The track commands of the board and the toolbar with the questions they
// ask first: removing a track and starting fresh. The page mounts the element.

import { useState, type ReactNode } from "react";
import { projectOperations } from "../board/projectOperations";
import { trackIdentity, type TrackIdentity } from "../board/trackOperations";
import { trackSpans, type TrackSpan } from "../board/tracks";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { RemoveTrackDialog } from "./RemoveTrackDialog";
import { StartFreshDialog } from "./StartFreshDialog";

type Open =
  | { kind: "remove"; index: number; shown: TrackIdentity; track: TrackSpan; cards: number }
  | { kind: "startFresh" };

export function useTrackDialogs(store: PlannerStoreHandle) {
  const [open, setOpen] = useState<Open | null>(null);
  const [ops] = useState(() => projectOperations(store));
  const [commands] = useState(() => {
    return {
      addTrack: ops.addTrack,
      clearTrack: ops.clearTrack,
      clearAll: () => setOpen({ kind: "startFresh" }),
      createOrphanScenes: () => ops.ensureOrphanScenes(true),
      reorderTracks: ops.reorderTracks,
      /** The question names the track as it is now; the answer acts only if it is still that track. */
      removeTrack: (group: Pick<TrackSpan, "chapterIdx">) => {
        const { board } = store.get();
        const tracks = trackSpans(board.chapterTitles, board.slots.length);
        const index = tracks.findIndex((t) => t.chapterIdx === group.chapterIdx);
        const shown = trackIdentity(store.get(), index);
        if (!shown) return;
        const track = tracks[index];
        const cards = track.slotIndices.filter((i) => board.slots[i] !== null).length;
        setOpen({ kind: "remove", index, shown, track, cards });
      },
    };
  });
  const close = () => setOpen(null);

  let element: ReactNode = null;
  if (open?.kind === "startFresh") {
    element = (
      <StartFreshDialog
        onConfirm={() => {
          close();
          void ops.clearAll();
        }}
        onCancel={close}
      />
    );
  } else if (open?.kind === "remove") {
    element = (
      <RemoveTrackDialog
        track={open.track}
        cards={open.cards}
        onRemove={(mode) => {
          close();
          ops.removeTrack(open.index, mode, open.shown);
        }}
        onRemoveLabel={() => {
          close();
          ops.removeTrackLabel(open.index, open.shown);
        }}
        onCancel={close}
      />
    );
  }
  return { commands, element };
}
