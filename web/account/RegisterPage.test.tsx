import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { fakeService, openRoute, PAGE_TESTS, type Reply } from "../app/testing/fakeService";

async function fill({ confirm = "correct horse battery", agree = true } = {}) {
  await userEvent.type(await screen.findByLabelText("Name"), "Ada");
  await userEvent.type(screen.getByLabelText("Email"), "ada@example.com");
  await userEvent.type(screen.getByLabelText("Password"), "correct horse battery");
  await userEvent.type(screen.getByLabelText("Confirm Password"), confirm);
  if (agree) await userEvent.click(screen.getByRole("checkbox"));
}

const createButton = () => screen.getByRole("button", { name: "Create free account" });

afterEach(() => vi.unstubAllGlobals());

describe("registration page", PAGE_TESTS, () => {
  it("sends the name, address and password and moves to the check-email page", async () => {
    const service = fakeService({ "POST /api/auth/register": { body: { success: true } } });
    const { at } = openRoute("/register");
    await fill();
    await userEvent.click(createButton());
    await waitFor(() => expect(at()).toBe("/check-email"));
    expect(service.sent("POST /api/auth/register").map((c) => c.body)).toEqual([
      { name: "Ada", email: "ada@example.com", password: "correct horse battery" },
    ]);
  });

  it("differing passwords send nothing", async () => {
    const service = fakeService();
    const { at } = openRoute("/register");
    await fill({ confirm: "correct horse battery!" });
    await userEvent.click(createButton());
    expect((await screen.findByRole("alert")).textContent).toBe("Passwords do not match");
    expect(service.sent("POST /api/auth/register")).toEqual([]);
    expect(at()).toBe("/register");
  });

  it("keeps the button disabled until the terms box is ticked", async () => {
    fakeService();
    openRoute("/register");
    await fill({ agree: false });
    expect(createButton()).toHaveProperty("disabled", true);
    await userEvent.click(screen.getByRole("checkbox"));
    expect(createButton()).toHaveProperty("disabled", false);
  });

  it.each<[string, Reply, string]>([
    ["the service's own text", { status: 400, body: { error: "Enter a valid email address" } }, "Enter a valid email address"],
    ["a refusal without a text", { status: 400, body: {} }, "Registration failed"],
    ["no answer", "offline", "Network error"],
  ])("a refused registration shows %s", async (_name, reply, text) => {
    fakeService({ "POST /api/auth/register": reply });
    openRoute("/register");
    await fill();
    await userEvent.click(createButton());
    expect((await screen.findByRole("alert")).textContent).toBe(text);
  });

  it.each([
    ["/register?redirect=/discover", "/login?redirect=%2Fdiscover"],
    ["/register", "/login"],
  ])("on %s the sign-in link goes to %s", async (start, href) => {
    fakeService();
    openRoute(start);
    expect((await screen.findByRole("link", { name: "Sign in" })).getAttribute("href")).toBe(href);
  });

  it("opens the terms and the privacy policy outside the program", async () => {
    fakeService();
    openRoute("/register");
    for (const name of ["Terms of Service", "Privacy Policy"]) {
      const link = await screen.findByRole("link", { name });
      expect(link.getAttribute("target")).toBe("_blank");
      expect(link.getAttribute("href")).toMatch(/^https:\/\//);
    }
  });
});
