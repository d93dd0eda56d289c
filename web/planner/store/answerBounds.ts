// What the page takes from one answer of the service: the answer is outside
// input, and what it holds is cached and drawn, so one answer gives at most
// the records that were asked for, each text at most `maxTextLength`
// characters, each list inside a record at most `maxInnerItems` entries and
// nothing nested deeper than a card's records go. A record is an object with
// a card id (a whole number of at least 1); each caller reads the records
// further by their kind.

/** Characters of one text field; a card's longest text is a few paragraphs. */
export const maxTextLength = 10_000;
/** Entries of a list inside one record (its qualities, its related cards). */
export const maxInnerItems = 100;
/** Levels of a record's values that are kept; the cards nest three. */
const maxDepth = 6;

/**
 * What an answer's `data` is read as: a list of at most `list` records (only
 * those of the `ids` given, when given), or one record.
 */
export type AnswerShape = { list: number; ids?: readonly number[] } | { one: true };

export type AnswerRecord = Record<string, unknown> & { id: number };

function bounded(value: unknown, depth: number): unknown {
  if (typeof value === "string") return value.length > maxTextLength ? value.slice(0, maxTextLength) : value;
  if (typeof value !== "object" || value === null) return value;
  if (depth >= maxDepth) return null;
  if (Array.isArray(value)) return value.slice(0, maxInnerItems).map((item) => bounded(item, depth + 1));
  const out: Record<string, unknown> = {};
  for (const [key, field] of Object.entries(value)) {
    // Defined rather than assigned, so that a key "__proto__" stays a field.
    Object.defineProperty(out, key, { value: bounded(field, depth + 1), enumerable: true, writable: true, configurable: true });
  }
  return out;
}

function isRecord(value: unknown): value is AnswerRecord {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const { id } = value as { id?: unknown };
  return typeof id === "number" && Number.isSafeInteger(id) && id >= 1;
}

/**
 * The records of an answer's `data`, bounded: the first wanted records of its
 * list up to the limit, or its one record; null when the answer holds no such
 * list or record.
 */
function boundedAnswer(answer: unknown, shape: AnswerShape): AnswerRecord[] | null {
  if (typeof answer !== "object" || answer === null || !("data" in answer)) return null;
  const { data } = answer;
  if ("one" in shape) return isRecord(data) ? [bounded(data, 1) as AnswerRecord] : null;
  if (!Array.isArray(data)) return null;
  const wanted = shape.ids && new Set(shape.ids);
  const records: AnswerRecord[] = [];
  for (const doc of data) {
    if (records.length >= shape.list) break;
    if (isRecord(doc) && (!wanted || wanted.has(doc.id))) records.push(bounded(doc, 1) as AnswerRecord);
  }
  return records;
}

/** The answer's text read as JSON and bounded; null when it is not JSON or holds no records of the shape. */
export function boundedAnswerText(text: string, shape: AnswerShape): AnswerRecord[] | null {
  let answer: unknown;
  try {
    answer = JSON.parse(text);
  } catch {
    return null;
  }
  return boundedAnswer(answer, shape);
}
