// The keys the board's cards are drawn under. A card is keyed by its uid, so
// its view state (what is being typed into it, its focus) stays with it when
// slots move. A card drawn before it had a uid (a board just made from a
// starter, a card just added) keeps the key it was drawn under once the
// upkeep gives it one: drawing it anew would throw away the keys typed into
// it meanwhile.

import { useEffect, useRef } from "react";
import type { PlacedCard } from "../model/cardIdentity";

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
  return (slot) => {
    const uid = slots[slot]?.uid;
    if (!uid) return (uidless[slot] ??= memory.uidless[slot] ?? `new-${memory.next++}`);
    const kept = memory.byUid.get(uid) ?? memory.uidless[slot];
    if (kept && !memory.byUid.has(uid)) memory.byUid.set(uid, kept);
    return kept ?? uid;
  };
}
