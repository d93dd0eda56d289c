// The keys the board's cards are drawn under. A card is keyed by its uid, so
// its view state (what is being typed into it, its focus) stays with it when
// slots move. A card drawn before it had a uid (a board just made from a
// starter, a card just added) keeps the key it was drawn under once the
// upkeep gives it one: drawing it anew would throw away the keys typed into
// it meanwhile. An empty slot is keyed by the card before it and how far
// after that card it stands, so that it too moves with the slots around it
// and a card moved onto it is drawn under its own key.

import { useEffect, useRef } from "react";
import type { PlacedCard } from "../records/cardIdentity";

export function useCardKeys(slots: readonly (PlacedCard | null | undefined)[]): (slot: number) => string {
  const memory = useRef({ byUid: new Map<string, string>(), uidless: [] as (string | undefined)[], next: 0 }).current;
  const uidless: (string | undefined)[] = [];
  useEffect(() => {
    memory.uidless = uidless;
    // Keys handed to uids no longer on the board are forgotten.
    if (memory.byUid.size > slots.length) {
      const onBoard = new Set(slots.map((card) => card?.uid));
      for (const uid of memory.byUid.keys()) if (!onBoard.has(uid)) memory.byUid.delete(uid);
    }
  });
  // An empty slot's card before it and the distance to it, worked out once a slot for each drawing.
  const emptyAt = new Map<number, { before: number; distance: number }>();
  const key = (slot: number): string => {
    const card = slots[slot];
    if (!card) {
      const previous = slot > 0 && !slots[slot - 1] ? emptyAt.get(slot - 1) : undefined;
      let place = previous && { before: previous.before, distance: previous.distance + 1 };
      if (!place) {
        let before = slot - 1;
        while (before >= 0 && !slots[before]) before--;
        place = { before, distance: slot - before };
      }
      emptyAt.set(slot, place);
      return `empty:${place.before < 0 ? "start" : key(place.before)}+${place.distance}`;
    }
    const uid = card.uid;
    if (!uid) return (uidless[slot] ??= memory.uidless[slot] ?? `new-${memory.next++}`);
    const kept = memory.byUid.get(uid) ?? memory.uidless[slot];
    if (kept && !memory.byUid.has(uid)) memory.byUid.set(uid, kept);
    return kept ?? uid;
  };
  return key;
}
