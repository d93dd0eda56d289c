// Where a lane's first slot stands on the board, followed by the lane's cards.
// A lane whose cards only moved along the board (an insertion or a removal in
// a lane before it) keeps its drawing: its cards hear of the move once the
// board's drawing is committed, and read their new slot numbers from here.

export interface LaneStart {
  /** The lane's first slot as last set. */
  get(): number;
  /** Sets the first slot while the board is drawn; the cards hear of it at `publish`. */
  set(first: number): void;
  /** Tells the cards drawn at another first slot, once the board's drawing is committed. */
  publish(): void;
  subscribe(listener: () => void): () => void;
}

export function createLaneStart(first: number): LaneStart {
  let value = first;
  let published = first;
  const listeners = new Set<() => void>();
  return {
    get: () => value,
    set(next) {
      value = next;
    },
    publish() {
      if (published === value) return;
      published = value;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
