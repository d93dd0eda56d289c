/** A service answer whose body was JSON; `body` is {} when the JSON was not an object. */
export interface ServiceAnswer {
  ok: boolean;
  status: number;
  body: Record<string, unknown>;
}

/**
 * Sends an account request through the request rule. Null means no usable
 * answer: nothing came back, or the body was not JSON.
 */
export async function askService(path: string, init?: RequestInit): Promise<ServiceAnswer | null> {
  try {
    const answer = await fetch(path, init);
    const body: unknown = await answer.json();
    const fields = typeof body === "object" && body !== null && !Array.isArray(body) ? body : {};
    return { ok: answer.ok, status: answer.status, body: fields as Record<string, unknown> };
  } catch {
    return null;
  }
}

/** The options of a POST request with a JSON body. */
export function jsonPost(body: unknown): RequestInit {
  return { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) };
}

export function postJson(path: string, body: unknown): Promise<ServiceAnswer | null> {
  return askService(path, jsonPost(body));
}

/** The service's own error text, shown unchanged, or the page's fallback. */
export function refusalText(answer: ServiceAnswer, fallback: string): string {
  const { error } = answer.body;
  return typeof error === "string" && error ? error : fallback;
}
