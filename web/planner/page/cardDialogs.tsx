// The questions a card's edits ask first: moving a scene to another board,
// and taking a chapter name that another card already holds. The page mounts
// the element and hands the requests to the board.

import { useState, type ReactNode } from "react";
import { plainEdit, runBoardEdit, undoableEdit } from "../board/boardOperations";
import { stackLength } from "../board/boardValues";
import { sceneTransfer } from "../board/moveScene";
import { chapterStackSlot, moveToChapterStack, reorderChapterStack } from "../chapters/chapterConflict";
import { ChapterConflictDialog, type ChapterStackTile } from "../chapters/ChapterConflictDialog";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { CardRequests, ChapterConflictCard } from "../develop/slots/cardCommands";
import { MoveSceneDialog } from "./MoveSceneDialog";

type Open =
  | { kind: "move"; slot: number; boardId: string; move: () => void }
  | { kind: "chapter"; name: string; card: ChapterConflictCard };

/** The chapter slot's cards after a move into its stack; positions from `before` on have just arrived. */
function stackTiles(store: PlannerStoreHandle, slot: number, before: number): ChapterStackTile[] {
  const { board } = store.get();
  const stacked = Array.from({ length: stackLength(board, slot) }, (_, j) => ({
    stackIdx: j,
    label: board.stackTitles[slot]?.[j] || (j < before ? `Beat ${j + 1}` : "New card"),
    added: j >= before,
  }));
  return [{ stackIdx: null, label: board.slotTitles[slot] || `Scene ${slot + 1}`, added: false }, ...stacked];
}

export function useCardDialogs(store: PlannerStoreHandle): { requests: CardRequests; element: ReactNode } {
  const [open, setOpen] = useState<Open | null>(null);
  const [requests] = useState<CardRequests>(() => ({
    confirmMoveScene: (slot, boardId, move) => setOpen({ kind: "move", slot, boardId, move }),
    openChapterConflict: (name, card) => setOpen({ kind: "chapter", name, card }),
  }));
  const close = () => setOpen(null);

  let element: ReactNode = null;
  if (open?.kind === "move") {
    const state = store.get();
    const board = state.planners.find((b) => b.id === open.boardId);
    element = (
      <MoveSceneDialog
        boardName={board?.name ?? ""}
        transfer={sceneTransfer(state, open.slot)}
        onMove={() => {
          close();
          open.move();
        }}
        onCancel={close}
      />
    );
  } else if (open?.kind === "chapter") {
    const { name } = open;
    element = (
      <ChapterConflictDialog
        name={name}
        onRename={(chosen) => {
          close();
          open.card.apply(chosen);
        }}
        onMoveToStack={() => {
          const slot = open.card.slot();
          const target = chapterStackSlot(store.get(), name);
          if (slot === null || target === null || target === slot) {
            open.card.apply(name);
            return null;
          }
          const before = stackLength(store.get().board, target);
          runBoardEdit(store, undoableEdit((s) => moveToChapterStack(s, slot, name)));
          const now = chapterStackSlot(store.get(), name);
          return now === null ? null : stackTiles(store, now, before);
        }}
        onReorder={(order) => {
          close();
          const slot = chapterStackSlot(store.get(), name);
          if (slot !== null) runBoardEdit(store, plainEdit((s) => reorderChapterStack(s, slot, name, order)));
        }}
        onClose={close}
      />
    );
  }
  return { requests, element };
}
