import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { fakeService, openRoute, PAGE_TESTS, type Reply } from "../app/testing/fakeService";

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const flush = () => act(async () => {});

describe("check-email page", PAGE_TESTS, () => {
  it.each<[string, boolean, Reply]>([
    ["a known address", true, { body: { success: true } }],
    ["a refused address", true, { status: 400, body: { error: "Enter a valid email address" } }],
    ["an unexpected refusal", true, { status: 404, body: {} }],
    ["a fault of the service", false, { status: 500, body: { error: "Internal error" } }],
    ["an unavailable service", false, { status: 503, body: {} }],
    ["no answer", false, "offline"],
  ])("after %s the confirmation shows: %s", async (_name, confirmed, reply) => {
    const service = fakeService({ "POST /api/auth/resend-verification": reply });
    openRoute("/check-email");
    const field = await screen.findByPlaceholderText("Enter your email");
    const button = screen.getByRole("button", { name: "Resend verification email" });
    expect(button).toHaveProperty("disabled", true);
    await userEvent.type(field, "ada@example.com");
    await userEvent.click(button);
    await waitFor(() => expect(screen.queryByRole("button", { name: "Sending..." })).toBeNull());
    expect(service.sent("POST /api/auth/resend-verification").map((c) => c.body)).toEqual([{ email: "ada@example.com" }]);
    if (confirmed) {
      expect(screen.getByText("Verification email resent. Check your inbox.")).toBeTruthy();
      expect(screen.queryByPlaceholderText("Enter your email")).toBeNull();
    } else {
      expect(screen.getByRole("alert").textContent).toBe("Something went wrong. Please try again.");
      expect(screen.getByRole("button", { name: "Resend verification email" })).toHaveProperty("disabled", false);
    }
  });
});

describe("verify-email page", PAGE_TESTS, () => {
  it.each([
    ["a token with a plus and an ampersand", "/verify-email?token=a+b%26c", "/api/auth/verify-email?token=a%2Bb%26c"],
    ["an encoded plus", "/verify-email?token=a%2Bb", "/api/auth/verify-email?token=a%2Bb"],
    ["a token among other parameters", "/verify-email?from=mail&token=Zz-_9", "/api/auth/verify-email?token=Zz-_9"],
  ])("%s reaches the service unchanged", async (_name, link, sent) => {
    const service = fakeService({ "GET /api/auth/verify-email": { body: { success: true } } });
    openRoute(link);
    await screen.findByRole("heading", { name: "Email verified!" });
    expect(service.sent("GET /api/auth/verify-email").map((c) => c.path)).toEqual([sent]);
  });

  it.each<[string, Reply, string, string | null]>([
    ["an expired link", { status: 400, body: { error: "This link has expired", code: "TOKEN_EXPIRED" } }, "Link expired", "/check-email"],
    ["a used link", { status: 400, body: { error: "Invalid link", code: "TOKEN_INVALID" } }, "Invalid link", "/login"],
    ["no answer", "offline", "Invalid link", "/login"],
  ])("%s shows %s", async (_name, reply, title, next) => {
    fakeService({ "GET /api/auth/verify-email": reply });
    openRoute("/verify-email?token=abc");
    expect(await screen.findByRole("heading", { name: title })).toBeTruthy();
    const link = screen.getByRole("link", { name: title === "Link expired" ? "Resend verification email" : "Back to sign in" });
    expect(link.getAttribute("href")).toBe(next);
  });

  it("without a token shows the invalid link at once and asks nothing", async () => {
    const service = fakeService();
    openRoute("/verify-email");
    expect(await screen.findByRole("heading", { name: "Invalid link" })).toBeTruthy();
    expect(service.sent("GET /api/auth/verify-email")).toEqual([]);
  });

  it("moves to the sign-in page 3,000 ms after the address is verified", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    fakeService({ "GET /api/auth/verify-email": { body: { success: true } } });
    const { at } = openRoute("/verify-email?token=abc");
    await flush();
    await flush();
    expect(screen.getByRole("heading", { name: "Email verified!" })).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(2999));
    expect(at()).toBe("/verify-email?token=abc");
    await act(async () => vi.advanceTimersByTime(1));
    expect(at()).toBe("/login");
  });
});

describe("forgot-password page", PAGE_TESTS, () => {
  async function request(email = "ada@example.com") {
    await userEvent.type(await screen.findByLabelText("Email address"), email);
    await userEvent.click(screen.getByRole("button", { name: "Send reset link" }));
  }

  it("confirms with the address and lets the writer try again with it kept", async () => {
    const service = fakeService({ "POST /api/auth/forgot-password": { body: { success: true } } });
    openRoute("/forgot-password");
    await request();
    expect(await screen.findByRole("heading", { name: "Check your inbox" })).toBeTruthy();
    expect(screen.getByText("ada@example.com").tagName).toBe("STRONG");
    expect(service.sent("POST /api/auth/forgot-password").map((c) => c.body)).toEqual([{ email: "ada@example.com" }]);
    await userEvent.click(screen.getByRole("button", { name: "try again" }));
    expect(screen.getByLabelText("Email address")).toHaveProperty("value", "ada@example.com");
  });

  it.each<[string, Reply, string]>([
    ["the service's own text", { status: 400, body: { error: "Enter a valid email address" } }, "Enter a valid email address"],
    ["a refusal without a text", { status: 500, body: {} }, "Something went wrong"],
    ["no answer", "offline", "Network error. Please try again."],
  ])("a failed request shows %s", async (_name, reply, text) => {
    fakeService({ "POST /api/auth/forgot-password": reply });
    openRoute("/forgot-password");
    await request();
    expect((await screen.findByRole("alert")).textContent).toBe(text);
  });
});

describe("reset-password page", PAGE_TESTS, () => {
  async function choose(password: string, confirm = password) {
    await userEvent.type(await screen.findByLabelText("New password"), password);
    await userEvent.type(screen.getByLabelText("Confirm new password"), confirm);
    await userEvent.click(screen.getByRole("button", { name: "Update password" }));
  }

  it("without a token shows no form, only the way to a new link", async () => {
    fakeService();
    openRoute("/reset-password");
    expect(await screen.findByText("This reset link is invalid or has expired.")).toBeTruthy();
    expect(screen.getByRole("link", { name: "Request a new reset link" }).getAttribute("href")).toBe("/forgot-password");
    expect(screen.queryByLabelText("New password")).toBeNull();
  });

  it("sends the link's token unchanged with the new password", async () => {
    const service = fakeService({ "POST /api/auth/reset-password": { body: { success: true } } });
    openRoute("/reset-password?token=a+b%26c");
    await choose("a much better one");
    expect(await screen.findByRole("heading", { name: "Password updated" })).toBeTruthy();
    expect(service.sent("POST /api/auth/reset-password").map((c) => c.body)).toEqual([
      { token: "a+b&c", password: "a much better one" },
    ]);
  });

  it("differing passwords send nothing", async () => {
    const service = fakeService();
    openRoute("/reset-password?token=abc");
    await choose("a much better one", "a much better two");
    expect((await screen.findByRole("alert")).textContent).toBe("Passwords do not match");
    expect(service.sent("POST /api/auth/reset-password")).toEqual([]);
  });

  it.each<[string, Reply, string, boolean]>([
    ["an expired link", { status: 400, body: { error: "This reset link has expired", code: "TOKEN_EXPIRED" } }, "This reset link has expired", true],
    ["a used link", { status: 400, body: { error: "This reset link is invalid", code: "TOKEN_INVALID" } }, "This reset link is invalid", false],
    ["a refusal without a text", { status: 400, body: {} }, "Something went wrong", false],
    ["no answer", "offline", "Network error. Please try again.", false],
  ])("%s shows its text, with a new link offered only when it expired", async (_name, reply, text, offered) => {
    fakeService({ "POST /api/auth/reset-password": reply });
    openRoute("/reset-password?token=abc");
    await choose("a much better one");
    const alert = await screen.findByRole("alert");
    expect(alert.textContent?.startsWith(text)).toBe(true);
    const link = screen.queryByRole("link", { name: "Request a new link" });
    expect(link?.getAttribute("href") ?? null).toBe(offered ? "/forgot-password" : null);
  });

  it("moves to the sign-in page 2,500 ms after the password is set", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    fakeService({ "POST /api/auth/reset-password": { body: { success: true } } });
    const { at } = openRoute("/reset-password?token=abc");
    await flush();
    for (const label of ["New password", "Confirm new password"]) {
      fireEvent.change(screen.getByLabelText(label), { target: { value: "a much better one" } });
    }
    fireEvent.click(screen.getByRole("button", { name: "Update password" }));
    await flush();
    await flush();
    expect(screen.getByRole("heading", { name: "Password updated" })).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(2499));
    expect(at()).toBe("/reset-password?token=abc");
    await act(async () => vi.advanceTimersByTime(1));
    expect(at()).toBe("/login");
  });
});
