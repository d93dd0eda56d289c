// The rules that follow every change of the open board, run as a store
// subscriber like the autosave: cards without a uid get one, the arc records
// and sticky notes are bound to and follow their cards, the track order is
// brought in line with the tracks, every track keeps a spare empty slot, and
// the daily word history takes the written total once it has settled.

import type { ArcLists } from "../records/arcRecords";
import type { BoardState } from "../records/boardSchema";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import type { StickyNote } from "../records/stickyNotes";
import { anchorContext, anchorRecords, type AnchoredRecords } from "./arcAnchoring";
import { takeCardsLoaded, withCardUids } from "../store/cardUids";
import { displayLength } from "./displayModel";
import { spareSlotFix, type SpareSlotFix } from "./spareSlots";
import { reconcileTrackOrder } from "./trackOrder";
import { trackSpans } from "./tracks";
import { nextWordHistory, wordHistoryDelayMs, writtenWords } from "./writtenWords";

// The stored lists carry these records as plain JSON objects.
function anchoredRecordsOf(state: PlannerState): AnchoredRecords {
  return {
    storyQuestions: state.records.storyQuestions as unknown as ArcLists["storyQuestions"],
    plantPayoffs: state.records.plantPayoffs as unknown as ArcLists["plantPayoffs"],
    knowledgeItems: state.records.knowledgeItems as unknown as ArcLists["knowledgeItems"],
    stickyNotes: state.board.stickyNotes as unknown as readonly StickyNote[],
  };
}

/**
 * The changes the rules ask for; null when none. Right after a load the
 * anchors are bound from their stored places. The track order is reconciled
 * only when asked: right after a board switch the order still held is the
 * old board's.
 */
function upkeepChange(state: PlannerState, reconcileOrder: boolean, afterLoad: boolean): Partial<PlannerState> | null {
  const board = withCardUids(state.board);
  const before = anchoredRecordsOf(state);
  const after = anchorRecords(before, state.activeId, anchorContext(board, afterLoad));
  const trackOrder = reconcileOrder
    ? reconcileTrackOrder(state.trackOrder, trackSpans(board.chapterTitles, displayLength(board)))
    : state.trackOrder;
  const patch: Partial<PlannerState> = {};
  if (board !== state.board || after.stickyNotes !== before.stickyNotes) {
    patch.board = after.stickyNotes === before.stickyNotes ? board : { ...board, stickyNotes: after.stickyNotes as unknown as BoardState["stickyNotes"] };
  }
  const lists = ["storyQuestions", "plantPayoffs", "knowledgeItems"] as const;
  if (lists.some((name) => after[name] !== before[name])) {
    patch.records = { ...state.records, ...(Object.fromEntries(lists.map((name) => [name, after[name]])) as Partial<ProjectRecords>) };
  }
  if (trackOrder !== state.trackOrder) patch.trackOrder = trackOrder;
  return Object.keys(patch).length > 0 ? patch : null;
}

const isOpen = (state: PlannerState) => state.loaded && !state.loading && !state.startScreen;

export interface UpkeepOptions {
  /** The spare-slot rule's hands: whether a drag is in progress, and the board operation that makes a fix. */
  spareSlots?: { dragging: () => boolean; apply: (fix: SpareSlotFix) => void };
}

/** Starts the board's upkeep for a mounted planner page; the returned function stops it. */
export function startBoardUpkeep(store: PlannerStoreHandle, options: UpkeepOptions = {}): () => void {
  // The board the rules last ran on. While a project is being applied nothing
  // runs, so the first run after it takes the track order that came with the
  // project, and the loader's signal binds the anchors.
  let settled: BoardState | null = null;
  let settledFor: string | null = null;
  let historyTimer: ReturnType<typeof setTimeout> | undefined;
  let lastTotal: number | null = null;
  let spareChecked: Pick<BoardState, "slots" | "chapterTitles"> | null = null;

  // One fix per pass: the change the fix makes runs the next pass.
  const keepSpareSlots = (state: PlannerState) => {
    const spare = options.spareSlots;
    const { slots, chapterTitles } = state.board;
    if (!spare || (spareChecked?.slots === slots && spareChecked.chapterTitles === chapterTitles)) return;
    if (spare.dragging()) return;
    spareChecked = { slots, chapterTitles };
    const fix = spareSlotFix(slots, trackSpans(chapterTitles, displayLength(state.board)), { hydrated: true, dragging: false });
    if (fix) spare.apply(fix);
  };

  const scheduleHistory = (state: PlannerState) => {
    const total = writtenWords(state.board, displayLength(state.board)).totalActualWords;
    if (total === lastTotal) return;
    // The total a project opens with is not a change: storing it would mark
    // the project unsaved when the writer has not written anything.
    const opened = lastTotal === null;
    lastTotal = total;
    if (opened) return;
    clearTimeout(historyTimer);
    historyTimer = setTimeout(() => {
      const current = store.get();
      if (!isOpen(current)) return;
      const history = nextWordHistory(current.board.wordHistory, total);
      if (history !== current.board.wordHistory) store.set({ board: { ...current.board, wordHistory: history } });
    }, wordHistoryDelayMs);
  };

  const run = (state: PlannerState) => {
    if (!isOpen(state)) {
      settled = null;
      spareChecked = null;
      lastTotal = null;
      clearTimeout(historyTimer);
      return;
    }
    const last = settled;
    const sameBoard = last !== null && settledFor === state.activeId;
    // Right after opening, the order came with the project; right after a
    // switch it is still the old board's, and the switch brings the new one.
    const reconcileOrder =
      last === null ||
      (sameBoard && (last.chapterTitles !== state.board.chapterTitles || last.slots.length !== state.board.slots.length));
    const patch = upkeepChange(state, reconcileOrder, takeCardsLoaded(store));
    settled = patch?.board ?? state.board;
    settledFor = state.activeId;
    if (patch) {
      store.set(patch);
      return;
    }
    scheduleHistory(state);
    keepSpareSlots(state);
  };

  const unsubscribe = store.subscribe((next, previous) => {
    const changed =
      next.board !== previous.board ||
      next.records !== previous.records ||
      next.trackOrder !== previous.trackOrder ||
      next.activeId !== previous.activeId ||
      isOpen(next) !== isOpen(previous);
    if (changed) run(next);
  });
  run(store.get());

  return () => {
    unsubscribe();
    clearTimeout(historyTimer);
  };
}
