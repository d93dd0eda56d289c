// The Boards menu: a new board (named at once in place), then one row per
// board to switch to, rename, delete or drag to another place.

import { useEffect, useRef, useState } from "react";
import type { Board } from "../records/boardRecord";
import { DeleteBoardDialog } from "../projects/DeleteBoardDialog";
import { InlineRename } from "./InlineRename";

export interface BoardsMenuProps {
  boards: readonly Pick<Board, "id" | "name">[];
  activeId: string | null;
  onClose: () => void;
  onSwitch: (boardId: string) => void;
  /** Adds a board and answers its id. */
  onAdd: () => Promise<string>;
  onRename: (boardId: string, text: string) => void;
  onReorder: (draggedId: string, targetId: string) => void;
  onDelete: (boardId: string) => void;
}

const doubleClickMs = 250;

interface Renaming {
  id: string;
  initial: string;
}

export function BoardsMenu(props: BoardsMenuProps) {
  const { boards } = props;
  const [renaming, setRenaming] = useState<Renaming | null>(null);
  const [dragged, setDragged] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<Pick<Board, "id" | "name"> | null>(null);
  // A click waits out the double-click time, so a double-click renames instead of switching.
  const pendingSwitch = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(pendingSwitch.current), []);
  const iconButton = "rounded px-1.5 text-navy-light hover:bg-highlight hover:text-foreground";
  return (
    <div className="w-[580px] max-w-[92vw]">
      <div className="flex items-center justify-between px-3 py-1.5">
        <span className="text-[11px] font-semibold tracking-wide text-muted">BOARDS</span>
        <button
          type="button"
          className="rounded-md bg-navy px-2.5 py-1 text-xs font-medium text-background"
          onClick={async () => {
            const id = await props.onAdd();
            setRenaming({ id, initial: "" });
          }}
        >
          New Board
        </button>
      </div>
      <ul>
        {boards.map((board, index) => {
          const editing = renaming?.id === board.id;
          return (
            <li
              key={board.id}
              data-board-row={board.id}
              draggable={!editing}
              className={`flex items-center gap-2 rounded-md px-2 py-1 ${board.id === props.activeId ? "bg-highlight" : ""}`}
              onDragStart={(event) => {
                event.dataTransfer.effectAllowed = "move";
                setDragged(board.id);
              }}
              onDragEnd={() => setDragged(null)}
              onDragOver={(event) => {
                if (dragged && dragged !== board.id) event.preventDefault();
              }}
              onDrop={(event) => {
                event.preventDefault();
                if (dragged) props.onReorder(dragged, board.id);
                setDragged(null);
              }}
            >
              <span className="cursor-grab text-muted" aria-hidden>⠿</span>
              <span className="w-5 text-right text-xs text-muted">{index + 1}</span>
              {editing ? (
                <InlineRename
                  initial={renaming.initial}
                  label="Board name"
                  onCommit={(text) => props.onRename(board.id, text)}
                  onDone={() => setRenaming(null)}
                />
              ) : (
                <button
                  type="button"
                  title="Click to switch · Double-click to rename"
                  className="min-w-0 flex-1 truncate text-left"
                  onClick={(event) => {
                    clearTimeout(pendingSwitch.current);
                    if (event.detail > 1) return;
                    pendingSwitch.current = setTimeout(() => {
                      props.onSwitch(board.id);
                      props.onClose();
                    }, doubleClickMs);
                  }}
                  onDoubleClick={() => {
                    clearTimeout(pendingSwitch.current);
                    setRenaming({ id: board.id, initial: board.name });
                  }}
                >
                  {board.name || "Untitled"}
                </button>
              )}
              <button type="button" title="Rename board" aria-label="Rename board" className={iconButton} onClick={() => setRenaming({ id: board.id, initial: board.name })}>
                ✎
              </button>
              {boards.length >= 2 && (
                <button type="button" title="Delete board" aria-label="Delete board" className={iconButton} onClick={() => setDeleting(board)}>
                  ✕
                </button>
              )}
            </li>
          );
        })}
      </ul>
      {deleting && (
        <DeleteBoardDialog
          boardName={deleting.name || "Untitled"}
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            props.onDelete(deleting.id);
            setDeleting(null);
          }}
        />
      )}
    </div>
  );
}
