// Opening the detail view of a card. The views belong to the card library;
// the planner page wires them in with `setCardDetailOpener`.

import { fetchPsychCards } from "./cardCache";
import { cardKind, psychIdFromBoardId } from "../records/cardIdentity";
import type { PsychCardSource } from "../records/cardRecord";

export interface CardDetailOpener {
  showTechnique(techniqueId: number): void;
  showPsychCard(card: PsychCardSource): void;
}

let opener: CardDetailOpener | null = null;
let latestRequest = 0;

export function setCardDetailOpener(next: CardDetailOpener | null): void {
  opener = next;
  latestRequest++;
}

/**
 * Shows the detail of a board card: a psychology card once the service
 * has returned it, a technique card at once (its view loads it). Built-in
 * cards have no detail. Failures show nothing, and an answer that arrives
 * after another card was opened is dropped.
 */
export async function openCardDetail(id: number): Promise<void> {
  const request = ++latestRequest;
  const kind = cardKind(id);
  if (kind === "technique") {
    opener?.showTechnique(id);
    return;
  }
  if (kind !== "psychology") return;
  let card: PsychCardSource | undefined;
  try {
    [card] = await fetchPsychCards([psychIdFromBoardId(id)]);
  } catch {
    return;
  }
  if (card && request === latestRequest) opener?.showPsychCard(card);
}
