// A card's number as its face shows it: its scene label (its track's letter
// and its place in the track), else its slot number. The number is drawn by
// a component of its own that follows the card's latest label, so that a card
// whose label alone changed (a card before it in its track was added or
// removed) draws its number again without its face.

import { useSyncExternalStore } from "react";

export interface NumberLabelSource {
  get(): string;
  subscribe(listener: () => void): () => void;
  /** Tells the drawn number that the label may have changed. */
  changed(): void;
}

export const numberLabelOf = (sceneLabel: string | null | undefined, index: number): string => sceneLabel || String(index + 1).padStart(2, "0");

/** A source reading the label from `read`, which the card keeps current as it is drawn. */
export function createNumberLabelSource(read: () => string): NumberLabelSource {
  const listeners = new Set<() => void>();
  return {
    get: read,
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    changed: () => listeners.forEach((listener) => listener()),
  };
}

export function NumberLabel({ source }: { source: NumberLabelSource }) {
  return <>{useSyncExternalStore(source.subscribe, source.get)}</>;
}
