// The pacing summary of the board and the warnings about long static runs.

import type { SwtOverride } from "../records/boardRecord";
import type { CardId, PlacedCard } from "../records/cardIdentity";
import type { TechniqueCard } from "../records/cardRecord";
import { resolvePlacedCard } from "../records/placedCards";

/** A display slot's card; a card whose record is not loaded has no pacing. */
type PacedCard = Pick<TechniqueCard, "pacingDelta"> | object | null;

const pacingOf = (card: PacedCard): unknown => (card !== null && "pacingDelta" in card ? card.pacingDelta : null);

export interface PacingCounts {
  acceleration: number;
  static: number;
  deceleration: number;
  /** Filled display slots. */
  filled: number;
}

/** `cards` are the display slots' cards with their Speed overrides applied. */
export function pacingCounts(cards: readonly PacedCard[]): PacingCounts {
  const counts: PacingCounts = { acceleration: 0, static: 0, deceleration: 0, filled: 0 };
  for (const card of cards) {
    if (card === null) continue;
    counts.filled++;
    const pacing = pacingOf(card);
    if (pacing === "Acceleration") counts.acceleration++;
    else if (pacing === "Static") counts.static++;
    else if (pacing === "Deceleration") counts.deceleration++;
  }
  return counts;
}

const minimumStaticRun = 3;

/** One warning per run of three or more consecutive static scenes; an empty slot ends a run. */
export function pacingWarnings(cards: readonly PacedCard[]): string[] {
  const warnings: string[] = [];
  let runStart = -1;
  const close = (end: number) => {
    const n = end - runStart;
    if (runStart >= 0 && n >= minimumStaticRun) {
      const a = runStart + 1;
      warnings.push(`Scenes ${a}–${a + n - 1}: ${n} consecutive static scenes — consider varying the pace`);
    }
    runStart = -1;
  };
  cards.forEach((card, i) => {
    if (pacingOf(card) === "Static") {
      if (runStart < 0) runStart = i;
    } else {
      close(i);
    }
  });
  close(cards.length);
  return warnings;
}

/** The display slots' cards as drawn: cached records with their slot's Speed, Demand and Tension overrides. */
export function pacedCards(
  displaySlots: readonly (PlacedCard | null)[],
  slotSwt: readonly (SwtOverride | null)[],
  lookup: (id: CardId) => TechniqueCard | undefined,
): PacedCard[] {
  return displaySlots.map((placed, i) => resolvePlacedCard(placed, lookup, slotSwt[i]));
}
