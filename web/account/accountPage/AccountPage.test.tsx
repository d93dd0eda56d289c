import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { fakeService, openRoute, PAGE_TESTS, type Reply } from "../../app/testing/fakeService";
import { AUTH_TOKEN_KEY } from "../../platform/sessionToken";

const ada = { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T12:00:00Z" };

/** A signed-in writer's service: details and "who is signed in" answer Ada until the account is deleted. */
function accountService(replies: Record<string, Reply> = {}) {
  let deleted = false;
  const me = (): Reply => (deleted ? { status: 401, body: { error: "Not signed in" } } : { body: { user: ada } });
  return fakeService({
    "GET /api/auth/me": me,
    "GET /api/account/details": me,
    "DELETE /api/account/delete": () => ((deleted = true), { body: { success: true } }),
    ...replies,
  });
}

async function openAccount(replies: Record<string, Reply> = {}) {
  localStorage.setItem(AUTH_TOKEN_KEY, "t0k");
  const service = accountService(replies);
  const route = openRoute("/account");
  await screen.findByRole("heading", { name: "Your Account" });
  return { service, ...route };
}

afterEach(() => vi.unstubAllGlobals());

describe("account page", PAGE_TESTS, () => {
  it("shows the profile, with the date joined in British order", async () => {
    await openAccount();
    expect(screen.getByText("Ada")).toBeTruthy();
    expect(screen.getByText("ada@example.com")).toBeTruthy();
    expect(screen.getByText("5 March 2025")).toBeTruthy();
    expect(screen.getByRole("link", { name: "Back to Planner" }).getAttribute("href")).toBe("/planner");
    expect(screen.getByRole("link", { name: "View favourites" }).getAttribute("href")).toBe("/favourites");
    expect(screen.getByRole("link", { name: "support@quillarc.app" }).getAttribute("href")).toBe("mailto:support@quillarc.app");
  });

  it("a refused details request moves to the sign-in page", async () => {
    fakeService({ "GET /api/account/details": { status: 401, body: { error: "Not signed in" } } });
    const { router, at } = openRoute("/account");
    await waitFor(() => expect(at()).toBe("/login?redirect=/account"));
    expect(router.state.historyAction).toBe("PUSH");
  });

  it.each<[string, Reply]>([
    ["no answer", "offline"],
    ["an answer that is not JSON", "not-json"],
  ])("with %s shows Network error and tries again on request", async (_name, reply) => {
    const service = accountService({ "GET /api/account/details": reply });
    openRoute("/account");
    expect((await screen.findByRole("alert")).textContent).toBe("Network error");
    service.reply("GET /api/account/details", { body: { user: ada } });
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(await screen.findByRole("heading", { name: "Your Account" })).toBeTruthy();
  });

  describe("name", () => {
    it("cannot be typed past 100 characters", async () => {
      await openAccount();
      await userEvent.click(screen.getByRole("button", { name: "Edit" }));
      const field = screen.getByLabelText("Name");
      await userEvent.clear(field);
      await userEvent.type(field, "x".repeat(101));
      expect((field as HTMLInputElement).value).toBe("x".repeat(100));
    });

    it("is saved with Enter and shown with a note", async () => {
      const { service } = await openAccount({
        "POST /api/account/update-profile": { body: { user: { ...ada, name: "Ada L." } } },
      });
      await userEvent.click(screen.getByRole("button", { name: "Edit" }));
      await userEvent.clear(screen.getByLabelText("Name"));
      await userEvent.type(screen.getByLabelText("Name"), "Ada L.{Enter}");
      expect(await screen.findByText("Name updated.")).toBeTruthy();
      expect(screen.getByText("Ada L.")).toBeTruthy();
      expect(service.sent("POST /api/account/update-profile").map((c) => c.body)).toEqual([{ name: "Ada L." }]);
      await userEvent.click(screen.getByRole("button", { name: "Edit" }));
      expect(screen.queryByText("Name updated.")).toBeNull();
    });

    it("Escape cancels the edit and keeps the stored name", async () => {
      const { service } = await openAccount();
      await userEvent.click(screen.getByRole("button", { name: "Edit" }));
      await userEvent.type(screen.getByLabelText("Name"), " Byron{Escape}");
      expect(screen.getByText("Ada")).toBeTruthy();
      expect(service.sent("POST /api/account/update-profile")).toEqual([]);
    });

    it.each<[string, Reply, string]>([
      ["the service's text", { status: 400, body: { error: "Name is too long" } }, "Name is too long"],
      ["a refusal without a text", { status: 400, body: {} }, "Failed to update name"],
      ["no answer", "offline", "Network error"],
    ])("a failed save shows %s", async (_name, reply, text) => {
      await openAccount({ "POST /api/account/update-profile": reply });
      await userEvent.click(screen.getByRole("button", { name: "Edit" }));
      await userEvent.click(screen.getByRole("button", { name: "Save" }));
      expect((await screen.findByRole("alert")).textContent).toBe(text);
    });
  });

  describe("password", () => {
    async function change(next: string, confirm = next) {
      await userEvent.type(screen.getByLabelText("Current password"), "correct horse battery");
      await userEvent.type(screen.getByLabelText("New password"), next);
      await userEvent.type(screen.getByLabelText("Confirm new password"), confirm);
      await userEvent.click(screen.getByRole("button", { name: "Update password" }));
    }

    it("differing new passwords send nothing", async () => {
      const { service } = await openAccount();
      await change("a much better one", "a much better two");
      expect((await screen.findByRole("alert")).textContent).toBe("New passwords do not match");
      expect(service.sent("POST /api/account/change-password")).toEqual([]);
    });

    it("a changed password clears the fields", async () => {
      const { service } = await openAccount({ "POST /api/account/change-password": { body: { success: true } } });
      await change("a much better one");
      expect(await screen.findByText("Password updated successfully.")).toBeTruthy();
      expect(service.sent("POST /api/account/change-password").map((c) => c.body)).toEqual([
        { currentPassword: "correct horse battery", newPassword: "a much better one" },
      ]);
      for (const label of ["Current password", "New password", "Confirm new password"]) {
        expect(screen.getByLabelText(label)).toHaveProperty("value", "");
      }
    });

    it.each<[string, Reply, string]>([
      ["the service's text", { status: 400, body: { error: "Current password is incorrect" } }, "Current password is incorrect"],
      ["a refusal without a text", { status: 400, body: {} }, "Failed to update password"],
      ["no answer", "offline", "Network error"],
      ["an answer that is not JSON", "not-json", "Network error"],
    ])("a refused change shows %s", async (_name, reply, text) => {
      await openAccount({ "POST /api/account/change-password": reply });
      await change("a much better one");
      expect((await screen.findByRole("alert")).textContent).toBe(text);
    });
  });

  describe("deletion", () => {
    const deleteButton = () => screen.getByRole("button", { name: "Delete my account permanently" });

    it.each([
      ["delete", true],
      ["DELETE ", true],
      ["DELET", true],
      ["DELETE", false],
    ])("with %j typed the button is disabled: %s", async (typed, disabled) => {
      await openAccount();
      await userEvent.type(screen.getByPlaceholderText("DELETE"), typed);
      expect(deleteButton()).toHaveProperty("disabled", disabled);
    });

    it("leaves no token and no user, and lands signed out", async () => {
      const { service, at } = await openAccount();
      await userEvent.type(screen.getByPlaceholderText("DELETE"), "DELETE");
      await userEvent.click(deleteButton());
      await waitFor(() => expect(at()).toBe("/login?redirect=/planner"));
      expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
      expect(service.sent("DELETE /api/account/delete")).toHaveLength(1);
      // The header of the sign-in page sees nobody signed in.
      expect((await screen.findAllByRole("link", { name: "SIGN IN" })).length).toBeGreaterThan(0);
    });

    it.each<[string, Reply, string]>([
      ["the service's text", { status: 401, body: { error: "Not signed in" } }, "Not signed in"],
      ["a refusal without a text", { status: 500, body: {} }, "Failed to delete account"],
      ["no answer", "offline", "Network error"],
    ])("a failed deletion shows %s and keeps the token", async (_name, reply, text) => {
      await openAccount({ "DELETE /api/account/delete": reply });
      await userEvent.type(screen.getByPlaceholderText("DELETE"), "DELETE");
      await userEvent.click(deleteButton());
      expect((await screen.findByRole("alert")).textContent).toBe(text);
      expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBe("t0k");
    });
  });
});
