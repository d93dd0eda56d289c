// Undo for a mounted planner page: Cmd/Ctrl+Z anywhere but in a field, which
// keeps its own undo, puts the board back one step.

import { flushEditors } from "../store/flushEditors";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { boardUndoHeld, isUndoKey, startUndoStack, undo, undoDepth } from "../store/undo";

/** Typing in a field keeps its own undo. */
function isEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.tagName === "INPUT" || target.tagName === "TEXTAREA") return true;
  return target.isContentEditable || target.closest('[contenteditable]:not([contenteditable="false"])') !== null;
}

/**
 * Starts undo for a mounted planner page: the key handler, and the stack
 * kept to the board shown. The returned function stops both.
 */
export function startUndo(store: PlannerStoreHandle, target: Window = window): () => void {
  const onKey = (event: KeyboardEvent) => {
    if (!isUndoKey(event) || boardUndoHeld(store) || isEditable(document.activeElement)) return;
    // An open editor's text lands on its own card before the board goes back.
    flushEditors();
    if (undoDepth(store) === 0) return;
    event.preventDefault();
    undo(store);
  };
  const stopStack = startUndoStack(store);
  target.addEventListener("keydown", onKey);
  return () => {
    stopStack();
    target.removeEventListener("keydown", onKey);
  };
}
