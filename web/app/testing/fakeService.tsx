// A stand-in for the remote service in page tests: answers fetch calls by
// method and path, and records what the pages sent. Calls the rule would
// send to the service are seen as the relative "/api/" paths the pages
// write; absolute ones to the service base are recorded the same way.
import { configure, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { routes } from "../routes";
import { SERVICE_BASE } from "../../platform/serviceBase";

/** An answer: a status and JSON body, no answer at all, or a body that is not JSON. */
export type Reply = { status?: number; body?: unknown } | "offline" | "not-json";
type Replier = Reply | ((call: SentCall) => Reply);

export interface SentCall {
  method: string;
  /** Path and query, as sent. */
  path: string;
  body: unknown;
  headers: Headers;
}

const signedOut: Reply = { status: 401, body: { error: "Not signed in" } };

export function fakeService(replies: Record<string, Replier> = {}) {
  const calls: SentCall[] = [];
  const table: Record<string, Replier> = { "GET /api/auth/me": signedOut, ...replies };
  const fetchFake = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const address = String(input).replace(SERVICE_BASE, "");
    const text = typeof init?.body === "string" ? init.body : undefined;
    const call: SentCall = {
      method: init?.method ?? "GET",
      path: address,
      body: text === undefined ? undefined : JSON.parse(text),
      headers: new Headers(init?.headers),
    };
    calls.push(call);
    const replier = table[`${call.method} ${address.split("?")[0]}`] ?? { status: 404, body: { error: "Not found" } };
    const reply = typeof replier === "function" ? replier(call) : replier;
    if (reply === "offline") throw new TypeError("Failed to fetch");
    if (reply === "not-json") return new Response("<html>Bad gateway</html>", { status: 502 });
    return new Response(JSON.stringify(reply.body ?? {}), { status: reply.status ?? 200 });
  });
  vi.stubGlobal("fetch", fetchFake);
  return {
    calls,
    /** The calls made to one "METHOD /path", query left out. */
    sent: (key: string) => calls.filter((c) => `${c.method} ${c.path.split("?")[0]}` === key),
    /** Replaces the answer of one "METHOD /path" from now on. */
    reply: (key: string, replier: Replier) => (table[key] = replier),
  };
}

/**
 * Options of the page test groups: each test renders the whole interface
 * and types into its fields, which takes a while on a busy machine.
 */
export const PAGE_TESTS = { timeout: 30_000 };
// Waiting for a page to move or show its answer gets the same allowance.
configure({ asyncUtilTimeout: 10_000 });

/** Opens a route of the interface, inside the root layout, at `path`. */
export function openRoute(path: string) {
  const router = createMemoryRouter(routes, { initialEntries: [path] });
  render(<RouterProvider router={router} />);
  return {
    router,
    at: () => router.state.location.pathname + router.state.location.search,
  };
}
