import { screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { fakeService, openRoute, PAGE_TESTS, type Reply } from "../app/testing/fakeService";
import { AUTH_TOKEN_KEY } from "../platform/sessionToken";

const ada = { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" };

/** A service where the sign-in succeeds with `login`, after which "who is signed in" answers Ada. */
function serviceSigningIn(login: Reply = { body: { token: "t0k" } }) {
  let signedIn = false;
  return fakeService({
    "POST /api/auth/login": () => ((signedIn = true), login),
    "GET /api/auth/me": () => (signedIn ? { body: { user: ada } } : { status: 401, body: {} }),
  });
}

async function signIn({ remember = false } = {}) {
  await userEvent.type(await screen.findByLabelText("Email"), "ada@example.com");
  await userEvent.type(screen.getByLabelText("Password"), "correct horse battery");
  if (remember) await userEvent.click(screen.getByRole("checkbox", { name: "Remember me for 30 days" }));
  await userEvent.click(screen.getByRole("button", { name: "Sign In" }));
}

afterEach(() => vi.unstubAllGlobals());

describe("sign-in page", PAGE_TESTS, () => {
  it.each([
    ["/discover", "/login?redirect=/discover", "/discover"],
    ["a protocol-relative address", "/login?redirect=//x.example", "/planner"],
    ["a full address", "/login?redirect=https://x.example", "/planner"],
    ["a tab before the second slash", "/login?redirect=/%09/x", "/planner"],
    ["a backslash", "/login?redirect=/%5Cx.example", "/planner"],
    ["no redirect", "/login", "/planner"],
  ])("with redirect %s ends on %s", async (_name, start, end) => {
    serviceSigningIn();
    const { router, at } = openRoute(start);
    await signIn();
    // "/" leads on to the planner, where the signed-in writer stays.
    await waitFor(() => expect(router.state.location.pathname).toBe(end));
    expect(at()).toBe(end);
    expect(router.state.historyAction).not.toBe("POP");
  });

  it("stores the token and sends the box's choice", async () => {
    const service = serviceSigningIn();
    const { router } = openRoute("/login?redirect=/help");
    await signIn({ remember: true });
    await waitFor(() => expect(router.state.location.pathname).toBe("/help"));
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBe("t0k");
    expect(service.sent("POST /api/auth/login").map((c) => c.body)).toEqual([
      { email: "ada@example.com", password: "correct horse battery", rememberMe: true },
    ]);
    expect(service.sent("POST /api/auth/login")[0]!.headers.get("Content-Type")).toBe("application/json");
  });

  it("an answer without a token still refreshes the user and moves on", async () => {
    serviceSigningIn({ body: { user: ada } });
    const { router } = openRoute("/login?redirect=/help");
    await signIn();
    await waitFor(() => expect(router.state.location.pathname).toBe("/help"));
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
    // The header now shows the signed-in writer's account control.
    expect((await screen.findAllByRole("button", { name: "Account" })).length).toBeGreaterThan(0);
  });

  it.each<[string, Reply, string]>([
    ["the service's own text", { status: 401, body: { error: "Invalid email or password" } }, "Invalid email or password"],
    ["a refusal without a text", { status: 403, body: {} }, "Login failed"],
    [
      "the text of a service too busy to sign in",
      { status: 429, body: { error: "Too many people are signing in right now. Please try again in a moment." } },
      "Too many people are signing in right now. Please try again in a moment.",
    ],
    ["a busy service's refusal without a text", { status: 429, body: {} }, "Login failed"],
    ["no answer", "offline", "Network error"],
    ["an answer that is not JSON", "not-json", "Network error"],
  ])("a failed sign-in shows %s", async (_name, reply, text) => {
    fakeService({ "POST /api/auth/login": reply });
    const { at } = openRoute("/login");
    await signIn();
    expect((await screen.findByRole("alert")).textContent).toBe(text);
    expect(at()).toBe("/login");
    expect(screen.getByRole("button", { name: "Sign In" })).toHaveProperty("disabled", false);
  });

  it.each([
    ["clinic", "THE CLINIC", true],
    ["atlas", "STORY ATLAS", true],
    ["study", "STUDY MODE", true],
    ["nowhere", "Quillarc Planner", false],
    [null, "Quillarc Planner", false],
  ])("from=%s shows the %s panel", async (from, label, button) => {
    fakeService();
    openRoute(from ? `/login?from=${from}` : "/login");
    const panel = within(await screen.findByRole("complementary"));
    expect(panel.getByText(label)).toBeTruthy();
    expect(panel.queryByRole("link", { name: "Create free account" })?.getAttribute("href") ?? null).toBe(
      button ? "/register" : null,
    );
  });

  it("tells a newcomer to sign in or create an account", async () => {
    fakeService();
    openRoute("/login");
    expect(await screen.findByRole("heading", { name: "Welcome back" })).toBeTruthy();
    expect(screen.getByText("Sign in to your account")).toBeTruthy();
    const create = screen.getByRole("link", { name: "Create a free account to save favourite techniques" });
    expect(create.getAttribute("href")).toBe("/register");
    expect(screen.getByRole("link", { name: "Forgot password?" }).getAttribute("href")).toBe("/forgot-password");
    expect(document.querySelector(".login-light")).not.toBeNull();
  });
});
