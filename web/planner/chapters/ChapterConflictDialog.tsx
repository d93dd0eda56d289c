import { useState } from "react";
import { DialogFrame } from "../../platform/DialogFrame";
import { cleanChapterName, chapterNameLimit } from "./chapterConflict";

/** A card of the chapter's slot in the reorder step: its primary card (`stackIdx` null) or a stacked one. */
export interface ChapterStackTile {
  stackIdx: number | null;
  label: string;
  /** Just moved here. */
  added: boolean;
}

export interface ChapterConflictDialogProps {
  name: string;
  /** The card joins the chapter's stack; answers the chapter slot's cards for the reorder step, or null when done. */
  onMoveToStack: () => ChapterStackTile[] | null;
  /** The stacked cards' old positions in their new order. */
  onReorder: (order: number[]) => void;
  /** The card takes the given name instead. */
  onRename: (name: string) => void;
  onClose: () => void;
}

const button = "rounded-md px-3 py-1.5 text-sm font-medium";
const choice = "block w-full rounded-lg border border-card-border px-3 py-2 text-left hover:bg-highlight";

/** Asked when a card takes a chapter name that another card already holds. */
export function ChapterConflictDialog({ name, onMoveToStack, onReorder, onRename, onClose }: ChapterConflictDialogProps) {
  const [renaming, setRenaming] = useState(false);
  const [tiles, setTiles] = useState<ChapterStackTile[] | null>(null);
  const [typed, setTyped] = useState("");
  const confirm = () => {
    const cleaned = typed.trim();
    if (cleaned) onRename(cleaned);
  };
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="chapter-conflict-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      backdropProps={{ "data-chapter-conflict": true }}
      className="w-[420px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-5 text-foreground shadow-2xl"
    >
        <h2 id="chapter-conflict-title" className="mb-2 text-base font-semibold">
          {tiles ? `Set position in “${name}”` : "Chapter name already in use"}
        </h2>
        {tiles ? (
          <StackOrder
            tiles={tiles}
            onChange={setTiles}
            onDone={() => onReorder(tiles.flatMap((tile) => (tile.stackIdx === null ? [] : [tile.stackIdx])))}
            onCancel={onClose}
          />
        ) : renaming ? (
          <>
            <label className="mb-2 block text-sm" htmlFor="chapter-conflict-name">
              Enter a new chapter name for this card:
            </label>
            <input
              id="chapter-conflict-name"
              autoFocus
              className="mb-4 w-full rounded-md border border-card-border bg-transparent px-2 py-1 text-sm"
              placeholder="Chapter name…"
              maxLength={chapterNameLimit}
              value={typed}
              onChange={(event) => setTyped(cleanChapterName(event.target.value))}
              onKeyDown={(event) => {
                if (event.key === "Enter") confirm();
                if (event.key === "Escape") {
                  event.stopPropagation();
                  setRenaming(false);
                }
              }}
            />
            <div className="flex justify-end gap-2">
              <button type="button" className={`${button} hover:bg-highlight`} onClick={() => setRenaming(false)}>
                Back
              </button>
              <button type="button" className={`${button} bg-accent-blue text-white disabled:opacity-40`} disabled={!typed.trim()} onClick={confirm}>
                Confirm
              </button>
            </div>
          </>
        ) : (
          <>
            <p className="mb-4 text-sm text-muted">{`“${name}” is already assigned to another card. Choose how to handle this.`}</p>
            <div className="mb-4 flex flex-col gap-2">
              <button
                type="button"
                className={choice}
                onClick={() => {
                  const next = onMoveToStack();
                  if (next) setTiles(next);
                  else onClose();
                }}
              >
                <div className="text-sm font-semibold">Move card to chapter stack</div>
                <div className="text-xs text-muted">{`This card will appear in “${name}”. Set its position in the next step.`}</div>
              </button>
              <button type="button" className={choice} onClick={() => setRenaming(true)}>
                <div className="text-sm font-semibold">Rename this card</div>
                <div className="text-xs text-muted">Give this card its own unique chapter name.</div>
              </button>
            </div>
            <div className="flex justify-end">
              <button type="button" className={`${button} hover:bg-highlight`} onClick={onClose}>
                Cancel
              </button>
            </div>
          </>
        )}
    </DialogFrame>
  );
}

interface StackOrderProps {
  tiles: ChapterStackTile[];
  onChange: (tiles: ChapterStackTile[]) => void;
  onDone: () => void;
  onCancel: () => void;
}

/** The chapter slot's cards as tiles; a stacked card dropped on another tile takes its place. */
function StackOrder({ tiles, onChange, onDone, onCancel }: StackOrderProps) {
  const [dragged, setDragged] = useState<number | null>(null);
  const dropOn = (target: number) => {
    if (dragged === null || dragged === target || tiles[target].stackIdx === null) return;
    const next = [...tiles];
    const [moved] = next.splice(dragged, 1);
    next.splice(target, 0, moved);
    onChange(next);
  };
  return (
    <>
      <p className="mb-3 text-sm text-muted">Drag cards left or right to reorder. The highlighted card is the one you just added.</p>
      <div className="mb-4 flex flex-wrap gap-2" data-stack-order>
        {tiles.map((tile, n) => (
          <div
            key={tile.stackIdx ?? "primary"}
            draggable={tile.stackIdx !== null}
            data-stack-tile
            className={`w-24 rounded-lg border px-2 py-1.5 text-xs ${tile.added ? "border-accent-blue bg-accent-blue/10" : "border-card-border"}`}
            onDragStart={() => setDragged(n)}
            onDragOver={(event) => event.preventDefault()}
            onDrop={() => dropOn(n)}
            onDragEnd={() => setDragged(null)}
          >
            <div className="text-[10px] font-bold text-muted">{tile.added ? "NEW" : `#${n + 1}`}</div>
            <div className="truncate">{tile.label || "Untitled"}</div>
          </div>
        ))}
      </div>
      <div className="flex justify-end gap-2">
        <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className={`${button} bg-accent-blue text-white`} onClick={onDone}>
          Done
        </button>
      </div>
    </>
  );
}
