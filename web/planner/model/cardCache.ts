// Every card record loaded in this run, keyed by card id, and the service
// look-ups that fill it. The cache lives for the whole run and survives
// remounts of the planner page.

import { builtInCards } from "./builtInCards";
import { cardKind, psychIdFromBoardId } from "./cardIdentity";
import {
  normaliseCard,
  psychCardToCard,
  type PsychCardSource,
  type TechniqueCard,
  type TechniqueSource,
} from "./cardRecord";

export const cardCache = new Map<number, TechniqueCard>();

export function seedBuiltInCards(): void {
  for (const card of builtInCards) {
    if (!cardCache.has(card.id)) cardCache.set(card.id, card);
  }
}

async function serviceData(path: string, init?: RequestInit): Promise<unknown> {
  const response = await fetch(path, init);
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  const body: unknown = await response.json();
  if (typeof body !== "object" || body === null || !("data" in body)) {
    throw new Error(`${path}: answer has no data`);
  }
  return body.data;
}

function dataList(data: unknown, path: string): unknown[] {
  if (!Array.isArray(data)) throw new Error(`${path}: data is not a list`);
  return data;
}

function isPositiveId(value: unknown): value is number {
  return Number.isSafeInteger(value) && (value as number) > 0;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Only records with a proper positive id are taken, so that no answer can
// replace a built-in card.
function isTechniqueSource(value: unknown): value is TechniqueSource {
  return isRecord(value) && isPositiveId(value.id);
}

function isPsychCardSource(value: unknown): value is PsychCardSource {
  return isRecord(value) && isPositiveId(value.id);
}

function storeTechnique(technique: TechniqueSource): TechniqueCard {
  const card = normaliseCard(technique);
  cardCache.set(card.id, card);
  return card;
}

function distinct(ids: Iterable<number>): number[] {
  return [...new Set(ids)];
}

/**
 * Fetches, in one batch request, the technique ids that are not cached yet.
 * Rejects on a network or parse failure; the cache is then unchanged, and
 * a later call asks again for whatever is still missing.
 */
export async function fetchMissingCards(ids: Iterable<unknown>): Promise<void> {
  const missing = distinct([...ids].filter((id): id is number => cardKind(id) === "technique").filter((id) => !cardCache.has(id)));
  if (missing.length === 0) return;
  const path = `/api/techniques/batch?ids=${missing.join(",")}`;
  const records = dataList(await serviceData(path), path).filter(isTechniqueSource);
  records.forEach(storeTechnique);
}

/**
 * The psychology look-up for the given psychology ids (not board ids):
 * caches each card and returns the service's records, e.g. for the detail view.
 */
export async function fetchPsychCards(psychIds: readonly number[]): Promise<PsychCardSource[]> {
  const path = "/api/psych-cards/by-ids";
  const data = await serviceData(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ ids: psychIds }),
  });
  const records = dataList(data, path).filter(isPsychCardSource);
  for (const record of records) {
    const card = psychCardToCard(record);
    cardCache.set(card.id, card);
  }
  return records;
}

/** Fetches the psychology cards among the given board ids that are not cached yet. */
export async function fetchMissingPsychCards(boardIds: Iterable<unknown>): Promise<void> {
  const missing = distinct(
    [...boardIds]
      .filter((id): id is number => cardKind(id) === "psychology")
      .filter((id) => !cardCache.has(id)),
  );
  if (missing.length === 0) return;
  await fetchPsychCards(missing.map(psychIdFromBoardId));
}

/**
 * What a board load waits for before it builds its cards: the built-in cards
 * seeded, then both look-ups in parallel, failures ignored. Ids that are
 * still missing afterwards simply have no record yet.
 */
export async function fetchCardsForBoard(ids: readonly unknown[]): Promise<void> {
  seedBuiltInCards();
  await Promise.allSettled([fetchMissingCards(ids), fetchMissingPsychCards(ids)]);
}

/** The single technique look-up; the card is cached and returned. */
export async function fetchTechnique(id: number): Promise<TechniqueCard> {
  if (cardKind(id) !== "technique") throw new Error(`not a technique id: ${id}`);
  const path = `/api/techniques/${id}`;
  const data = await serviceData(path);
  if (!isTechniqueSource(data) || data.id !== id) throw new Error(`${path}: no such technique`);
  return storeTechnique(data);
}
