import { installRequestRule } from "./requestRule";
import { AUTH_TOKEN_KEY } from "./sessionToken";

const BASE = "https://service.test";

function windowWithFetch() {
  const send = vi.fn(async (..._args: unknown[]) => new Response("{}"));
  const win = { fetch: send } as unknown as Window & typeof globalThis;
  return { win, send };
}

describe("request rule", () => {
  it.each([
    {
      name: "relative service call without a token",
      token: null,
      call: ["/api/techniques"] as const,
      sentTo: `${BASE}/api/techniques`,
      authorization: null,
    },
    {
      name: "relative service call with the stored token",
      token: "t0k",
      call: ["/api/techniques?q=x", { method: "POST", body: "{}" }] as const,
      sentTo: `${BASE}/api/techniques?q=x`,
      authorization: "Bearer t0k",
    },
    {
      name: "the call's own Authorization header is kept",
      token: "t0k",
      call: ["/api/auth/me", { headers: { Authorization: "Basic abc" } }] as const,
      sentTo: `${BASE}/api/auth/me`,
      authorization: "Basic abc",
    },
  ])("$name", async ({ token, call, sentTo, authorization }) => {
    if (token) localStorage.setItem(AUTH_TOKEN_KEY, token);
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    await win.fetch(...(call as unknown as [string, RequestInit?]));

    const [url, init] = send.mock.calls[0] as [string, RequestInit];
    expect(url).toBe(sentTo);
    expect(init.credentials).toBe("include");
    expect(new Headers(init.headers).get("Authorization")).toBe(authorization);
    const given = (call as readonly unknown[])[1] as RequestInit | undefined;
    expect(init.method).toBe(given?.method);
    expect(init.body).toBe(given?.body);
  });

  it.each([
    ["an absolute address of the service", `${BASE}/api/techniques`],
    ["a page asset", "/assets/index.js"],
    ['"/api" without the slash', "/api"],
    ["a look-alike path", "/apiary/x"],
    ["a request object", new Request(`${BASE}/api/techniques`)],
    ["a URL object", new URL(`${BASE}/api/techniques`)],
  ])("leaves %s unchanged, with no token added", async (_name, input) => {
    localStorage.setItem(AUTH_TOKEN_KEY, "t0k");
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    const init = { method: "GET" };
    await win.fetch(input, init);
    expect(send).toHaveBeenCalledWith(input, init);
  });

  it("reads the token afresh for every call, as the other window may change it", async () => {
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    localStorage.setItem(AUTH_TOKEN_KEY, "first");
    await win.fetch("/api/a");
    localStorage.removeItem(AUTH_TOKEN_KEY);
    await win.fetch("/api/b");
    const auth = send.mock.calls.map(([, init]) => new Headers((init as RequestInit).headers).get("Authorization"));
    expect(auth).toEqual(["Bearer first", null]);
  });

  it("is installed once per window, and not at all without a base address", async () => {
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    const installed = win.fetch;
    installRequestRule(win, "https://other.test");
    expect(win.fetch).toBe(installed);
    expect((win.fetch as { __desktopPatched?: boolean }).__desktopPatched).toBe(true);
    await win.fetch("/api/x");
    expect(send).toHaveBeenCalledTimes(1);
    expect(send.mock.calls[0][0]).toBe(`${BASE}/api/x`);

    const bare = windowWithFetch();
    installRequestRule(bare.win, "");
    expect(bare.win.fetch).toBe(bare.send);
  });
});

describe("request rule with a token that cannot be a header value", () => {
  it.each([
    ["a line break", "t0k\nX-Injected: 1"],
    ["a carriage return", "t0k\r"],
    ["a NUL character", "t0k\u0000"],
    ["a character beyond Latin-1", "t0k\u0100"],
    ["a space", "t0k en"],
  ])("treats a token holding %s as no token and clears it", async (_name, token) => {
    localStorage.setItem(AUTH_TOKEN_KEY, token);
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);

    await expect(win.fetch("/api/auth/me")).resolves.toBeInstanceOf(Response);
    await expect(win.fetch("/api/techniques")).resolves.toBeInstanceOf(Response);

    expect(send).toHaveBeenCalledTimes(2);
    for (const [url, init] of send.mock.calls as [string, RequestInit][]) {
      expect(url.startsWith(`${BASE}/api/`)).toBe(true);
      expect(new Headers(init.headers).get("Authorization")).toBeNull();
    }
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
  });

  it("keeps a well-formed token", async () => {
    localStorage.setItem(AUTH_TOKEN_KEY, "aZ09-_.~+/=");
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    await win.fetch("/api/auth/me");
    const [, init] = send.mock.calls[0] as [string, RequestInit];
    expect(new Headers(init.headers).get("Authorization")).toBe("Bearer aZ09-_.~+/=");
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBe("aZ09-_.~+/=");
  });

  it("rejects, rather than throws, when the call's own headers are malformed", async () => {
    const { win, send } = windowWithFetch();
    installRequestRule(win, BASE);
    let pending: Promise<Response> | undefined;
    expect(() => {
      pending = win.fetch("/api/x", { headers: { "X-Note": "a\nb" } });
    }).not.toThrow();
    await expect(pending).rejects.toThrow(TypeError);
    expect(send).not.toHaveBeenCalled();
  });
});
