// Every card record loaded in this run, keyed by card id, and the service
// look-ups that fill it. The cache lives for the whole run and survives
// remounts of the planner page. An answer is read within bounds (see
// serviceAnswer) and gives only the cards that were asked for.

import { builtInCards } from "../records/builtInCards";
import { answerRecord, answerRecordsOf } from "./serviceAnswer";
import { cardKind, psychIdFromBoardId } from "../records/cardIdentity";
import {
  normaliseCard,
  psychCardToCard,
  type PsychCardSource,
  type TechniqueCard,
  type TechniqueSource,
} from "../records/cardRecord";

export const cardCache = new Map<number, TechniqueCard>();

export function seedBuiltInCards(): void {
  for (const card of builtInCards) {
    if (!cardCache.has(card.id)) cardCache.set(card.id, card);
  }
}

/** What the look-up of the path read from its answer; its failure named by the path. */
async function lookUp<T>(path: string, read: (answer: Response) => Promise<T>, init?: RequestInit): Promise<T> {
  try {
    return await read(await fetch(path, init));
  } catch (e) {
    throw new Error(`${path}: ${e instanceof Error ? e.message : String(e)}`);
  }
}

/** The records of a look-up's answer, bounded, only those whose ids were asked for. */
const askedRecords = (path: string, ids: readonly number[], init?: RequestInit): Promise<unknown[]> => lookUp(path, (answer) => answerRecordsOf(answer, ids), init);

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
  const records = (await askedRecords(path, missing)).filter(isTechniqueSource);
  records.forEach(storeTechnique);
}

/**
 * The psychology look-up for the given psychology ids (not board ids):
 * caches each card and returns the service's records, e.g. for the detail view.
 */
export async function fetchPsychCards(psychIds: readonly number[]): Promise<PsychCardSource[]> {
  const path = "/api/psych-cards/by-ids";
  const records = (
    await askedRecords(path, psychIds, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ ids: psychIds }),
    })
  ).filter(isPsychCardSource);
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
  const data = await lookUp(path, (answer) => answerRecord(answer));
  if (!isTechniqueSource(data) || data.id !== id) throw new Error(`${path}: no such technique`);
  return storeTechnique(data);
}
