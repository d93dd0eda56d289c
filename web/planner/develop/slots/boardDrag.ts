// The page's one drag: what is being dragged (held in a reference for the
// handlers, which run before React draws, and in the page view for drawing),
// the drag starts of every card source, the targets' handlers, the drops as
// undo steps, auto-scroll, and the end of the drag however it comes.

import type { DragEvent as ReactDragEvent } from "react";
import { carryPageDrag } from "../../../platform/native/webViewDrag";
import { runBoardEdit, undoableEdit } from "../../board/boardOperations";
import { gapDropChange, isStackedSlotPayload, slotDropChange, type DragPayload, type StackHover } from "../../board/drops";
import { blankSceneCard } from "../../board/slotOperations";
import { lastMarkerColor } from "../../board/storyMarkers";
import { cardCache } from "../../store/cardCache";
import type { TechniqueCard } from "../../records/cardRecord";
import type { PlannerStoreHandle } from "../../store/plannerStore";
import type { PageViewStore } from "../../panels/pageView";
import { placeMarker } from "./storyMarkerEdits";

/** How long after a drag a click on the dragged search result or tool card is taken as part of the drag. */
const clickGuardMs = 300;

const edgeZone = 80;
const maxScrollStep = 18;

type DragEvent = ReactDragEvent<Element> | globalThis.DragEvent;

/** The scroll step on one axis for a pointer at `at` in a view `size` long. */
function edgeScrollStep(at: number, size: number): number {
  if (at < edgeZone) return -maxScrollStep * (1 - Math.max(at, 0) / edgeZone);
  const fromEnd = size - at;
  if (fromEnd < edgeZone) return maxScrollStep * (1 - Math.max(fromEnd, 0) / edgeZone);
  return 0;
}

/** The drop effect a target sets: one the payload allows, or the browser fires no drop. */
const allowedEffect = (payload: DragPayload): "copy" | "move" => (payload.source === "search" ? "copy" : "move");

export function createBoardDrag(store: PlannerStoreHandle, viewStore: PageViewStore) {
  let payload: DragPayload | null = null;
  /** Counts every drag start, so a start's next-frame state applies only while its drag is still the current one. */
  let dragId = 0;
  let justDragged = false;
  let justDraggedTimer: ReturnType<typeof setTimeout> | undefined;
  let stackDragEnded: (() => void) | null = null;
  /** The card id of a favourite drag under way; the favourites order it changed is saved when it ends. */
  let draggedFavourite: number | null = null;
  const endListeners = new Set<(favourite: number | null) => void>();
  // Enter and leave events of each slot's card, counted: a move onto a child enters it before leaving the card.
  const entered = new Map<number, number>();
  let pointer: { x: number; y: number } | null = null;
  let scrollFrame: number | null = null;

  const cardDrag = () => {
    const drag = viewStore.get().drag;
    return drag?.kind === "card" ? drag : null;
  };
  const markerDrag = () => {
    const drag = viewStore.get().drag;
    return drag?.kind === "marker" ? drag : null;
  };

  const showPayload = (shown: DragPayload) => {
    const fromSlot = shown.source === "slot" || shown.source === "empty-slot" ? shown.slotIndex : undefined;
    viewStore.patch({ drag: { kind: "card", payload: shown, fromSlot } });
    startAutoScroll();
  };

  function begin(event: DragEvent, next: DragPayload, inNextFrame: boolean): void {
    carryPageDrag(event, next.source);
    if (event.dataTransfer) event.dataTransfer.effectAllowed = allowedEffect(next);
    payload = next;
    draggedFavourite = null;
    const id = ++dragId;
    entered.clear();
    // The browser takes the drag image from the card as it is now; the board draws it as dragged a frame later.
    if (!inNextFrame) showPayload(next);
    else requestAnimationFrame(() => id === dragId && payload === next && showPayload(next));
  }

  const guardNextClick = () => {
    clearTimeout(justDraggedTimer);
    justDragged = true;
  };

  const rememberCard = (card: TechniqueCard) => {
    if (!cardCache.has(card.id)) {
      const { uid: _uid, ...record } = card;
      cardCache.set(card.id, record);
    }
  };

  // ---------------------------------------------------------------------------
  // Auto-scroll: the window and the board's own horizontal scroller follow the pointer near the edges.

  const followPointer = (event: globalThis.DragEvent) => {
    pointer = { x: event.clientX, y: event.clientY };
  };
  function scrollStep(): void {
    scrollFrame = null;
    if (payload === null && cardDrag() === null) return;
    if (pointer) {
      const dx = edgeScrollStep(pointer.x, window.innerWidth);
      const dy = edgeScrollStep(pointer.y, window.innerHeight);
      if (dx !== 0 || dy !== 0) window.scrollBy(dx, dy);
      const board = document.querySelector<HTMLElement>("[data-board-scroll]");
      if (board && dx !== 0) board.scrollLeft += dx;
    }
    scrollFrame = requestAnimationFrame(scrollStep);
  }
  function startAutoScroll(): void {
    if (scrollFrame !== null) return;
    document.addEventListener("dragover", followPointer);
    scrollFrame = requestAnimationFrame(scrollStep);
  }
  function stopAutoScroll(): void {
    document.removeEventListener("dragover", followPointer);
    if (scrollFrame !== null) cancelAnimationFrame(scrollFrame);
    scrollFrame = null;
    pointer = null;
  }

  // ---------------------------------------------------------------------------
  // Ending

  function endDrag(): void {
    payload = null;
    dragId++;
    entered.clear();
    stopAutoScroll();
    if (viewStore.get().drag !== null) viewStore.patch({ drag: null });
    const ended = stackDragEnded;
    stackDragEnded = null;
    ended?.();
    const favourite = draggedFavourite;
    draggedFavourite = null;
    for (const listener of endListeners) listener(favourite);
    if (justDragged) {
      clearTimeout(justDraggedTimer);
      justDraggedTimer = setTimeout(() => (justDragged = false), clickGuardMs);
    }
  }

  /** Whether a drag is under way or its state is still shown. */
  const active = () => payload !== null || viewStore.get().drag !== null;

  /**
   * Window listeners for as long as the page is mounted: the drag ends when
   * its source reports the end, when a drop lands anywhere, and, should
   * both be lost (the engine reports no end of a drag let go outside any
   * target), at the first pointer move over the page after it. None come
   * during a drag but the one the engine makes as the pointer leaves the
   * view when the drag takes it, which lies outside the page.
   */
  function listen(): () => void {
    const end = () => {
      if (active()) endDrag();
    };
    const moved = (event: PointerEvent) => {
      if (event.clientX >= 0 && event.clientY >= 0 && event.clientX < window.innerWidth && event.clientY < window.innerHeight) end();
    };
    window.addEventListener("dragend", end);
    window.addEventListener("drop", end);
    window.addEventListener("pointermove", moved);
    return () => {
      window.removeEventListener("dragend", end);
      window.removeEventListener("drop", end);
      window.removeEventListener("pointermove", moved);
      clearTimeout(justDraggedTimer);
      endDrag();
    };
  }

  // ---------------------------------------------------------------------------
  // Drops

  function setHoveredSlot(slot: number | null): void {
    const drag = cardDrag();
    if (drag && (drag.overSlot ?? null) !== slot) viewStore.patch({ drag: { ...drag, overSlot: slot ?? undefined } });
  }

  function setStackHover(hover: StackHover & { card: number }): void {
    const drag = cardDrag();
    const current = drag?.stackHover;
    if (!drag || (current && current.slot === hover.slot && current.position === hover.position && current.card === hover.card)) return;
    viewStore.patch({ drag: { ...drag, stackHover: hover } });
  }

  function placeStoryMarker(position: number): void {
    const drag = markerDrag();
    if (!drag) return;
    const current = store.get().board.storyMarkers;
    const next = placeMarker(current, drag.markerId, position, lastMarkerColor());
    store.set({ board: { ...store.get().board, storyMarkers: next } });
    viewStore.patch({ drag: null, editingMarkerId: drag.markerId === null ? next[next.length - 1].id : null });
  }

  function dropOnSlot(event: DragEvent, slot: number): void {
    event.preventDefault();
    event.stopPropagation();
    const hover = cardDrag()?.stackHover ?? null;
    entered.delete(slot);
    if (markerDrag()) {
      placeStoryMarker(slot);
      return;
    }
    const dropped = payload;
    // The drag is over before the board changes, so the spare-slot rule sees the change.
    endDrag();
    if (dropped !== null) runBoardEdit(store, undoableEdit((s) => slotDropChange(s, dropped, slot, hover)));
  }

  function dropInGap(gap: number): void {
    const dropped = payload;
    endDrag();
    if (dropped !== null) runBoardEdit(store, undoableEdit((s) => gapDropChange(s, dropped, gap)));
  }

  function allowDrop(event: DragEvent): boolean {
    const marker = markerDrag();
    if (!payload && !marker) return false;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = marker ? (marker.markerId === null ? "copy" : "move") : allowedEffect(payload!);
    return true;
  }

  return {
    // Starts; each takes the browser's drag event first.
    startSlotDrag: (event: DragEvent, slot: number, card: TechniqueCard) => begin(event, { source: "slot", slotIndex: slot, tech: card }, true),
    startEmptySlotDrag: (event: DragEvent, slot: number) => begin(event, { source: "empty-slot", slotIndex: slot, tech: null }, true),
    /** `onEnd` runs when this drag ends (the stack popup closes then). */
    startStackCardDrag: (event: DragEvent, slot: number, position: number, card: TechniqueCard, onEnd?: () => void) => {
      event.stopPropagation();
      begin(event, { source: "stack", slotIndex: slot, stackIndex: position, tech: card }, true);
      stackDragEnded = onEnd ?? null;
    },
    /** Favourites, library tiles and the starter bar's tool cards, whose click right after the drag is ignored. */
    startFavouriteDrag: (event: DragEvent, card: TechniqueCard) => {
      guardNextClick();
      begin(event, { source: "fav", tech: card }, false);
      draggedFavourite = card.id;
    },
    startLibraryCardDrag: (event: DragEvent, card: TechniqueCard) => {
      rememberCard(card);
      begin(event, { source: "fav", tech: card }, false);
    },
    startSearchResultDrag: (event: DragEvent, card: TechniqueCard) => {
      guardNextClick();
      begin(event, { source: "search", tech: card }, false);
    },
    startNoteDrag: (event: DragEvent, text: string) => {
      const card = blankSceneCard();
      rememberCard(card);
      begin(event, { source: "note", tech: card, noteText: text }, false);
    },
    /** A story marker (null: a new one) dragged to a place between cards. */
    startMarkerDrag: (event: DragEvent, markerId: string | null) => {
      carryPageDrag(event, markerId ?? "new marker");
      if (event.dataTransfer) event.dataTransfer.effectAllowed = markerId === null ? "copy" : "move";
      payload = null;
      dragId++;
      viewStore.patch({ drag: { kind: "marker", markerId } });
    },

    // Targets.
    dragEnterSlot: (event: DragEvent, slot: number) => {
      if (!allowDrop(event)) return;
      entered.set(slot, (entered.get(slot) ?? 0) + 1);
      setHoveredSlot(slot);
    },
    dragOverSlot: (event: DragEvent, slot: number) => {
      if (allowDrop(event)) setHoveredSlot(slot);
    },
    dragLeaveSlot: (_event: DragEvent, slot: number) => {
      const left = (entered.get(slot) ?? 0) - 1;
      if (left > 0) {
        entered.set(slot, left);
        return;
      }
      entered.delete(slot);
      if (cardDrag()?.overSlot === slot) setHoveredSlot(null);
    },
    /** Over a stacked card of slot k at position j: its left half offers j, its right half j + 1. */
    dragOverStackCard: (event: DragEvent, slot: number, j: number) => {
      if (!allowDrop(event)) return;
      event.stopPropagation();
      const box = (event.currentTarget as HTMLElement).getBoundingClientRect();
      setStackHover({ slot, card: j, position: event.clientX < box.left + box.width / 2 ? j : j + 1 });
    },
    dropOnSlot,
    dropInGap,
    placeStoryMarker,
    setActiveGap: (gap: number | undefined, only?: number) => {
      const drag = cardDrag();
      if (!drag || drag.activeGap === gap || (only !== undefined && drag.activeGap !== only)) return;
      viewStore.patch({ drag: { ...drag, activeGap: gap } });
    },
    endDrag,
    isDraggingStackedSlot: () => isStackedSlotPayload(store.get().board, payload),
    /** The drag payload now, for targets of other views. */
    payload: () => payload,
    /** The card id of the favourite being dragged, or null. */
    draggedFavourite: () => draggedFavourite,
    /** Hears the end of every drag, with the card id of the favourite it dragged (or null); answers the unsubscribe. */
    onDragEnd: (listener: (favourite: number | null) => void) => {
      endListeners.add(listener);
      return () => void endListeners.delete(listener);
    },
    /** A click on a search result or tool card right after a drag of one: true once, and the click is to be ignored. */
    takeClickAfterDrag: () => {
      if (!justDragged) return false;
      justDragged = false;
      clearTimeout(justDraggedTimer);
      return true;
    },
    listen,
  };
}

export type BoardDragControls = ReturnType<typeof createBoardDrag>;

const controls = new WeakMap<PageViewStore, BoardDragControls>();

/** The drag of the page whose view state this is: one for the board, the starter bar and the stack popup alike. */
export function boardDragOf(store: PlannerStoreHandle, viewStore: PageViewStore): BoardDragControls {
  let drag = controls.get(viewStore);
  if (!drag) {
    drag = createBoardDrag(store, viewStore);
    controls.set(viewStore, drag);
  }
  return drag;
}
