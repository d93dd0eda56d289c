import type { SceneTransfer } from "../board/moveScene";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export interface MoveSceneDialogProps {
  boardName: string;
  transfer: SceneTransfer;
  onMove: () => void;
  onCancel: () => void;
}

/** What a move of a scene to another board takes along and leaves behind. */
export function transferLines(transfer: SceneTransfer): { moved: string[]; left: string[] } {
  const moved = ["Card content, title, note, status, colour", "Characters, location, synopsis, word count"];
  if (transfer.stackedCards > 0) moved.push(counted(transfer.stackedCards, "stacked card"));
  if (transfer.photo) moved.push("Scene photo");
  if (transfer.date) moved.push(`Timeline date “${transfer.date}”`);
  if (transfer.questions > 0) moved.push(`${counted(transfer.questions, "story question")} (copied with new slot index)`);
  if (transfer.plants > 0) moved.push(`${counted(transfer.plants, "plant/payoff")} (copied with new slot index)`);
  if (transfer.stickyNotes > 0) moved.push(`${counted(transfer.stickyNotes, "sticky note")} pinned to this beat`);
  const left: string[] = [];
  if (transfer.chapter) left.push(`Chapter assignment “${transfer.chapter}”`);
  if (transfer.act) left.push(`Act zone tag “${transfer.act}”`);
  return { moved, left };
}

/** Asked before a scene moves to another board; a click on the dimmed background cancels. */
export function MoveSceneDialog({ boardName, transfer, onMove, onCancel }: MoveSceneDialogProps) {
  const { moved, left } = transferLines(transfer);
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  return (
    <DialogFrame
      onCancel={onCancel}
      labelledBy="move-scene-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="w-[460px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
    >
      <h2 id="move-scene-title" className="mb-2 text-lg font-semibold">{`Move to “${boardName}”?`}</h2>
      <p className="mb-3 text-sm text-muted">
        {`“${transfer.title || "Untitled"}” will be copied to the Orphan Scenes track on that board, then removed from here.`}
      </p>
      <div className="mb-1 text-xs font-semibold uppercase tracking-wide text-muted">Everything that transfers:</div>
      <ul className="mb-3 list-disc pl-5 text-sm">
        {moved.map((line) => (
          <li key={line}>{line}</li>
        ))}
      </ul>
      {left.length > 0 && (
        <>
          <div className="mb-1 text-xs font-semibold uppercase tracking-wide text-muted">Left behind (board-specific):</div>
          <ul className="mb-3 list-disc pl-5 text-sm">
            {left.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        </>
      )}
      <div className="mt-4 flex justify-end gap-2">
        <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className={`${button} bg-accent-blue text-white`} onClick={onMove}>
          Move card
        </button>
      </div>
    </DialogFrame>
  );
}
