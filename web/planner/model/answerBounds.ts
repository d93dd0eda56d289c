// What the palette takes from one answer of the service: the answer is
// outside input, and all of it would be drawn in the results popover, so one
// answer gives at most the records the search asked for, each text at most
// `maxTextLength` characters and each list inside a record at most
// `maxInnerItems` entries, every record read by its kind's reader as any
// answer of the service is.

import { psychCardOf, techniqueOf, type PsychCard, type Technique } from "../../library/cards/cardRecords";

/** The kinds of record an answer lists, with their readers. */
const readers = { techniques: techniqueOf, psychCards: psychCardOf };
export type AnswerKind = keyof typeof readers;
export type AnswerRecord<K extends AnswerKind> = K extends "techniques" ? Technique : PsychCard;

/** Characters of one text field; a card's longest text is a few paragraphs. */
export const maxTextLength = 10_000;
/** Entries of a list inside one record (its qualities, its related cards). */
export const maxInnerItems = 100;
/** Levels of a record's values that are kept; the cards nest three. */
const maxDepth = 6;

function bounded(value: unknown, depth: number): unknown {
  if (typeof value === "string") return value.length > maxTextLength ? value.slice(0, maxTextLength) : value;
  if (typeof value !== "object" || value === null) return value;
  if (depth >= maxDepth) return null;
  if (Array.isArray(value)) return value.slice(0, maxInnerItems).map((item) => bounded(item, depth + 1));
  const out: Record<string, unknown> = {};
  for (const [key, field] of Object.entries(value)) {
    Object.defineProperty(out, key, { value: bounded(field, depth + 1), enumerable: true, writable: true, configurable: true });
  }
  return out;
}

/**
 * The first `limit` proper records of the answer's `data` list, each held to
 * the bounds above; null when the answer holds no list.
 */
function boundedAnswerList<K extends AnswerKind>(answer: unknown, kind: K, limit: number): AnswerRecord<K>[] | null {
  if (typeof answer !== "object" || answer === null || !("data" in answer) || !Array.isArray(answer.data)) return null;
  const read = readers[kind] as (doc: unknown) => AnswerRecord<K> | null;
  const records: AnswerRecord<K>[] = [];
  for (const doc of answer.data) {
    if (records.length === limit) break;
    const record = read(bounded(doc, 1));
    if (record !== null) records.push(record);
  }
  return records;
}

/** The answer's text read as JSON and bounded; null when it is not JSON or holds no list. */
export function boundedAnswerText<K extends AnswerKind>(text: string, kind: K, limit: number): AnswerRecord<K>[] | null {
  let answer: unknown;
  try {
    answer = JSON.parse(text);
  } catch {
    return null;
  }
  return boundedAnswerList(answer, kind, limit);
}
