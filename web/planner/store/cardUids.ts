// Card uids: every placed card carries a per-run uid, which the arc records
// and sticky notes follow. These helpers find a card by uid and the uid of
// the card at a place, and carry the signal that a load gave every card a
// new one.

import type { BoardState } from "../records/boardSchema";
import { newCardUid, type PlacedCard } from "../records/cardIdentity";
import type { PlannerStoreHandle } from "./plannerStore";

export interface CardPos {
  slotIdx: number;
  /** Stack position, or null for the slot's primary card. */
  stackIdx: number | null;
}

export type CardUidMap = ReadonlyMap<string, CardPos>;

type CardArrays = Pick<BoardState, "slots" | "stackSlots">;

/** Uid to place: the primary cards, then the stacks in slot order; a uid seen twice keeps its later place. */
export function cardUidToPos(state: CardArrays): CardUidMap {
  const map = new Map<string, CardPos>();
  state.slots.forEach((card, slotIdx) => {
    if (card?.uid) map.set(card.uid, { slotIdx, stackIdx: null });
  });
  state.stackSlots.forEach((stack, slotIdx) => {
    stack?.forEach((card, stackIdx) => {
      if (card?.uid) map.set(card.uid, { slotIdx, stackIdx });
    });
  });
  return map;
}

/** The uid of the card at a slot: the primary card for a null, missing or negative stack position. */
export function uidAtPos(state: CardArrays, slot: number | null | undefined, stack?: number | null): string | undefined {
  if (slot === null || slot === undefined || slot < 0) return undefined;
  const card = stack === null || stack === undefined || stack < 0 ? state.slots[slot] : state.stackSlots[slot]?.[stack];
  return card?.uid || undefined;
}

const lacksUid = (card: PlacedCard | null | undefined) => !!card && !card.uid;

/** The card arrays with a fresh uid on every card that has none; the same state when none lacks one. */
export function withCardUids<S extends CardArrays>(state: S): S {
  const stacksLack = state.stackSlots.some((stack) => stack?.some(lacksUid));
  if (!state.slots.some(lacksUid) && !stacksLack) return state;
  const give = (card: PlacedCard | null) => (lacksUid(card) ? { ...card!, uid: newCardUid() } : card);
  return {
    ...state,
    slots: state.slots.map(give),
    stackSlots: stacksLack ? state.stackSlots.map((stack) => (stack ? stack.map(give) : stack)) : state.stackSlots,
  };
}

// Stores whose board was just shown from its stored record. A load gives
// every card a fresh uid, so the uids the records hold name no card until the
// next anchoring pass binds them again from their stored places.
const loadedStores = new WeakSet<PlannerStoreHandle>();

/** Raised by whatever shows a board from its stored record, before it sets the board. */
export function signalCardsLoaded(store: PlannerStoreHandle): void {
  loadedStores.add(store);
}

/** Whether a board was shown from its record since the last call; taking the signal clears it. */
export function takeCardsLoaded(store: PlannerStoreHandle): boolean {
  return loadedStores.delete(store);
}
