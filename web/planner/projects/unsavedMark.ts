// The unsaved-changes mark: set by every change that a save would write
// (the active board, the board list, the project records, the track order,
// the writing record), cleared only by a save that wrote every change and by
// the commands that replace or close the project. A reload of the same
// project keeps the mark as it was.

import type { Board } from "../records/boardRecord";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";

/**
 * After a project is applied, the page's own follow-up writes (uids, anchors)
 * do not count as edits for this long, or until the writer first acts in the
 * page: an edit made at once after opening is an edit all the same.
 */
export const unsavedSettleMs = 600;

/** The events with which a writer acts in the page; each ends the settling after a load. */
const writerActions = ["pointerdown", "mousedown", "keydown", "click", "input", "change", "paste", "drop"] as const;

export interface UnsavedMark {
  /** Grows with every counted change; a save compares it before and after its write. */
  revision(): number;
  /** Counts a change from outside the planner state (for instance the writing record). */
  note(): void;
  clear(): void;
  /** Clears the mark unless a change was counted after `revision` was read. */
  clearIfUnchangedSince(revision: number): void;
  /**
   * Starts watching the store, the other sources of saved values and the
   * writer's actions on `page`; the function returned stops it.
   */
  start(sources?: readonly MarkSource[], page?: EventTarget): () => void;
}

/** Something else a project file carries, such as the writing record, that tells of its changes. */
export interface MarkSource {
  subscribe(listener: () => void): () => void;
}

/**
 * Whether a new board list holds an edit. The autosave's refresh only
 * replaces the active board's record with one built from the page state,
 * whose changes were already counted, and keeps the record's own name and
 * guide curve.
 */
function boardListEdited(next: readonly Board[], previous: readonly Board[], activeId: string | null): boolean {
  if (next.length !== previous.length) return true;
  return next.some((board, i) => {
    const before = previous[i];
    if (board.id !== before.id) return true;
    if (board.id !== activeId) return board !== before;
    return board.name !== before.name || board.guideCurve !== before.guideCurve;
  });
}

function isOpen(state: PlannerState): boolean {
  return state.loaded && !state.loading && !state.startScreen && state.projectKey !== null;
}

function holdsEdit(next: PlannerState, previous: PlannerState): boolean {
  return (
    next.board !== previous.board ||
    next.activeId !== previous.activeId ||
    next.records !== previous.records ||
    next.trackOrder !== previous.trackOrder ||
    (next.planners !== previous.planners && boardListEdited(next.planners, previous.planners, next.activeId))
  );
}

export function createUnsavedMark(store: PlannerStoreHandle, now: () => number = Date.now): UnsavedMark {
  let revision = 0;
  let settledAt = 0;

  const count = () => {
    revision++;
    if (!store.get().unsaved) store.set({ unsaved: true });
  };
  const note = () => {
    if (isOpen(store.get()) && now() >= settledAt) count();
  };
  const clear = () => {
    if (store.get().unsaved) store.set({ unsaved: false });
  };

  return {
    revision: () => revision,
    note,
    clear,
    clearIfUnchangedSince(since) {
      if (revision === since) clear();
    },
    start(sources = [], page = window) {
      const stops = sources.map((source) => source.subscribe(note));
      // Capturing, so the mark is ready before the action's own handler makes its change.
      const acted = () => (settledAt = 0);
      for (const type of writerActions) page.addEventListener(type, acted, true);
      const stopStore = store.subscribe((next, previous) => {
        if (next.loaded && !previous.loaded) settledAt = now() + unsavedSettleMs;
        if (!isOpen(next) || !previous.loaded || next.projectKey !== previous.projectKey) return;
        if (now() < settledAt) return;
        if (holdsEdit(next, previous)) count();
      });
      return () => {
        stopStore();
        for (const stop of stops) stop();
        for (const type of writerActions) page.removeEventListener(type, acted, true);
      };
    },
  };
}
