// The reference pages' service reads: a GET through the request rule whose
// answer is kept whole, lists included, with its status.

export type JsonAnswer = { ok: boolean; status: number; body: unknown };

/** Null when nothing came back or the body was not JSON. */
export async function getJson(path: string): Promise<JsonAnswer | null> {
  try {
    const answer = await fetch(path);
    return { ok: answer.ok, status: answer.status, body: await answer.json() };
  } catch {
    return null;
  }
}

/** A path segment from a service answer, encoded so that it stays one segment. */
export const segment = (text: string) => encodeURIComponent(text);

export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

export const textOf = (value: unknown): string => (typeof value === "string" ? value : "");
