// The planner page's state for the open project: one immutable record held
// in a small external store, so that event handlers always read the current
// state and the persistence code can compare each change with the one before.

import type { Board } from "../records/boardRecord";
import { boardStateFromRecord, type BoardState } from "../records/boardSchema";
import { fetchCardsForBoard } from "./cardCache";
import type { CardId } from "../records/cardIdentity";
import { emptyProjectRecords, type ProjectRecords } from "../records/projectRecords";

/** What the beat writer is opened on: a slot (`stackIdx` -1) or a stacked card, with the scene's context. */
export interface BeatWriterTarget {
  slotIdx: number;
  stackIdx: number;
}

/** The id of the project's first board when it was loaded, opened or created; names its keys and files. */
export type ProjectKey = string;

export interface PlannerState {
  /** Records of all boards of the project; the active one is refreshed from `board` by the autosave. */
  planners: readonly Board[];
  activeId: string | null;
  /** Names every per-project key and working file; fixed while the project is open. */
  projectKey: ProjectKey | null;
  /** The active board's fields. */
  board: BoardState;
  collapsedTracks: readonly number[];
  activeTrackIdx: number | null;
  /** The slot last picked as the start of a template; board operations renumber it with the slots. */
  templateStartSlot: number | null;
  trackOrder: readonly string[];
  records: ProjectRecords;
  favOrder: readonly CardId[];
  chapterView: boolean;
  beatWriterRequest: BeatWriterTarget | null;
  /** A project has been applied; autosave and the file writers wait for it. */
  loaded: boolean;
  /** A project is being applied; autosave skips. */
  loading: boolean;
  /** No project is open. */
  startScreen: boolean;
  unsaved: boolean;
}

export type StateListener = (next: PlannerState, previous: PlannerState) => void;

export interface PlannerStoreHandle {
  get(): PlannerState;
  set(update: Partial<PlannerState> | ((state: PlannerState) => Partial<PlannerState>)): void;
  subscribe(listener: StateListener): () => void;
  /** Fetches the records of card ids the card cache lacks; failures are the fetcher's to swallow. */
  fetchCards?: (ids: readonly CardId[]) => Promise<void>;
}

export function initialPlannerState(): PlannerState {
  return {
    planners: [],
    activeId: null,
    projectKey: null,
    board: boardStateFromRecord({ id: "", name: "", slotIds: [], chapterTitles: [] }),
    collapsedTracks: [],
    activeTrackIdx: null,
    templateStartSlot: null,
    trackOrder: [],
    records: emptyProjectRecords(),
    favOrder: [],
    chapterView: false,
    beatWriterRequest: null,
    loaded: false,
    loading: false,
    startScreen: true,
    unsaved: false,
  };
}

export function createPlannerStore(initial: PlannerState = initialPlannerState()): PlannerStoreHandle {
  let state = initial;
  const listeners = new Set<StateListener>();
  // Changes made by a listener are delivered after the current round, in order.
  const queue: [PlannerState, PlannerState][] = [];
  let delivering = false;
  return {
    get: () => state,
    set(update) {
      const patch = typeof update === "function" ? update(state) : update;
      const previous = state;
      state = { ...state, ...patch };
      queue.push([state, previous]);
      if (delivering) return;
      delivering = true;
      try {
        for (let item = queue.shift(); item; item = queue.shift()) {
          for (const listener of [...listeners]) listener(item[0], item[1]);
        }
      } finally {
        delivering = false;
      }
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The store of this run of the web view; it outlives remounts of the planner page. */
export const plannerStore: PlannerStoreHandle = { ...createPlannerStore(), fetchCards: fetchCardsForBoard };

/**
 * Whether the planner page has mounted in this run. Session storage lives as
 * long as the web view, so a reload of the view still counts as a later
 * mount, while a new start of the program begins without it.
 */
export const plannerMountedKey = "pv-planner-mounted";
let mountedBefore = false;

function readMountedFlag(): boolean {
  try {
    return sessionStorage.getItem(plannerMountedKey) === "1";
  } catch {
    return false;
  }
}

/** Whether the planner page has mounted in this run, so that its next mount reopens the kept project. */
export function hasPlannerMounted(): boolean {
  return mountedBefore || readMountedFlag();
}

/** True the first time the planner page mounts in this run of the program. */
export function isFirstPlannerMount(): boolean {
  const first = !mountedBefore && !readMountedFlag();
  mountedBefore = true;
  try {
    sessionStorage.setItem(plannerMountedKey, "1");
  } catch {
    // Without session storage the flag holds until the view reloads.
  }
  return first;
}
