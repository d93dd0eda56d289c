// The drag handling of the Chapters view: what is being dragged, the chapter
// that refuses it, the open chapter gap, and the drop that runs a drop rule
// as one undo step.

import { useRef, useState } from "react";
import { runBoardEdit, undoableEdit } from "../board/boardOperations";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { ChapterDragApi } from "./ChapterColumn";
import { chapterDragEntry, chapterDragOf, sameDrag } from "./chapterDragData";
import { chapterDrop, dropRefused, type ChapterDragged, type ChapterDropTarget } from "../board/chapterDrops";

/** A story marker dragged over the view is placed at a chapter's first slot when dropped on its column. */
export interface MarkerDrop {
  dragged(): boolean;
  place(chapter: string): void;
}

/**
 * The view's drag state. Its own typed entries count only while a drag it
 * started is on, and only when the drop carries the same entry; cards from
 * elsewhere on the page come through `pageDrag`.
 */
export function useChapterDrag(store: PlannerStoreHandle, pageDrag: () => ChapterDragged | null, marker: MarkerDrop) {
  const started = useRef<ChapterDragged | null>(null);
  const [dragged, setDragged] = useState<ChapterDragged | null>(null);
  const [refused, setRefused] = useState<string | null>(null);
  const [activeGap, setActiveGap] = useState<string | null>(null);
  const current = () => started.current ?? pageDrag();
  const end = () => {
    started.current = null;
    setDragged(null);
    setActiveGap(null);
  };
  const refusedAt = (target: ChapterDropTarget) => ("chapter" in target ? target.chapter : null);
  const dropOn = (target: ChapterDropTarget, onEvent: ChapterDragged | null = current()) => {
    end();
    if (onEvent === null) return;
    if (dropRefused(store.get(), onEvent, target)) {
      setRefused(refusedAt(target));
      return;
    }
    runBoardEdit(store, undoableEdit((s) => chapterDrop(s, onEvent, target)));
  };
  const api: ChapterDragApi = {
    start: (event, next) => {
      event.stopPropagation();
      if (next.kind === "stackedCard" || next.kind === "card") return;
      const [type, text] = chapterDragEntry(next);
      event.dataTransfer.setData(type, text);
      event.dataTransfer.effectAllowed = "move";
      started.current = next;
      setRefused(null);
      // The browser takes the drag image before the view redraws for the drag.
      requestAnimationFrame(() => setDragged(started.current));
    },
    end,
    over: (event, target) => {
      if (marker.dragged() && target.kind === "column") {
        event.preventDefault();
        return;
      }
      const now = current();
      if (now === null) return;
      event.preventDefault();
      event.stopPropagation();
      setRefused(dropRefused(store.get(), now, target) ? refusedAt(target) : null);
    },
    drop: (event, target) => {
      event.preventDefault();
      event.stopPropagation();
      if (marker.dragged()) {
        if (target.kind === "column" || target.kind === "scene" || target.kind === "beat") marker.place(target.chapter);
        return;
      }
      const typed = chapterDragOf(event.dataTransfer);
      const own = started.current;
      if (typed !== null || own !== null) {
        dropOn(target, sameDrag(typed, own) ? own : null);
        return;
      }
      dropOn(target, pageDrag());
    },
  };
  return { api, dragged, refused, activeGap, setActiveGap, dropOn: (target: ChapterDropTarget) => dropOn(target) };
}


export type ChapterDrag = ReturnType<typeof useChapterDrag>;
