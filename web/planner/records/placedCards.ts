// Turning a placed card into what a card view draws: the cached record with
// the slot's Speed, Demand and Tension overrides, or a marker for a card whose
// record could not be loaded.

import type { SwtOverride } from "./boardRecord";
import type { CardId, PlacedCard } from "./cardIdentity";
import type { TechniqueCard } from "./cardRecord";

/** Shown in place of a card whose record the service did not return. */
export interface UnloadedCard {
  readonly id: CardId;
  readonly uid: string;
  readonly unloaded: true;
}

const unloadedCardTitle = "Card could not be loaded";

/** Each override member that is present (null included) replaces the card's value. */
function applySwtOverride(card: TechniqueCard, swt: SwtOverride | null | undefined): TechniqueCard {
  if (!swt) return card;
  const next = { ...card };
  if ("s" in swt) next.pacingDelta = swt.s ?? null;
  if ("w" in swt) next.cognitiveLoad = swt.w ?? null;
  if ("t" in swt) next.powerSuspense = swt.t ?? null;
  return next;
}

/** What a card view shows for a placed card; `lookup` is the card cache's. */
export function resolvePlacedCard(
  placed: PlacedCard | null,
  lookup: (id: CardId) => TechniqueCard | undefined,
  swt?: SwtOverride | null,
): (TechniqueCard & { uid: string }) | UnloadedCard | null {
  if (placed === null) return null;
  const record = lookup(placed.id);
  if (record === undefined) return { id: placed.id, uid: placed.uid, unloaded: true };
  return { ...applySwtOverride(record, swt), uid: placed.uid };
}

export function isUnloadedCard(card: object | null): card is UnloadedCard {
  return card !== null && "unloaded" in card && card.unloaded === true;
}

/** The record a card view draws for a card that could not be loaded: its marker title and no values. */
export function unloadedCardFace(card: UnloadedCard): TechniqueCard {
  return {
    id: card.id,
    uid: card.uid,
    name: unloadedCardTitle,
    techniqueNumber: "—",
    categoryName: "",
    lensColor: "#94a3b8",
    pacingDelta: null,
    cognitiveLoad: null,
    powerSuspense: null,
    definition: "",
  };
}
