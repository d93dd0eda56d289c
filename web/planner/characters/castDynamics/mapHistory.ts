// The Character Map's own undo: the map as it stood before each change,
// newest last, at most twenty.

const mapUndoLimit = 20;

export interface MapHistory<T> {
  /** Keeps the state as it is before a change. */
  save(state: T): void;
  /** The state before the newest change, taken off the history; undefined when there is none. */
  undo(): T | undefined;
  readonly depth: number;
}

export function createMapHistory<T>(limit = mapUndoLimit): MapHistory<T> {
  const states: T[] = [];
  return {
    save(state) {
      states.push(state);
      if (states.length > limit) states.shift();
    },
    undo: () => states.pop(),
    get depth() {
      return states.length;
    },
  };
}
