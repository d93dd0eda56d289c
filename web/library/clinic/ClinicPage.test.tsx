import { fireEvent, screen, waitFor } from "@testing-library/react";
import { fakeService, openRoute, PAGE_TESTS } from "../../app/testing/fakeService";
import { clinicGroups, clinicList, shortDescription, type ClinicProblem } from "./clinicData";

const signedIn = { body: { user: { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" } } };
const problem = (id: number, groupName: string, groupOrder: number): ClinicProblem => ({
  id,
  slug: `p-${id}`,
  title: `Problem ${id}`,
  description: "Flat middle.",
  techniqueCount: 3,
  groupName,
  groupOrder,
});

afterEach(() => vi.unstubAllGlobals());

describe("clinic data", () => {
  it.each([
    [150, "x".repeat(150)],
    [151, "x".repeat(150) + "..."],
  ])("a description of %i characters shows as its first 150 and a cut mark when longer", (length, shown) => {
    expect(shortDescription("x".repeat(length))).toBe(shown);
  });

  it("groups problems by group order and keeps the answer's order inside a group", () => {
    const groups = clinicGroups([problem(1, "Pacing", 2), problem(2, "Character", 1), problem(3, "Pacing", 2)]);
    expect(groups.map((g) => [g.name, g.problems.map((p) => p.id)])).toEqual([
      ["Character", [2]],
      ["Pacing", [1, 3]],
    ]);
  });

  it.each([
    ["a refusal with its error", { ok: false, status: 500, body: { error: "Database locked" } }, "Database locked"],
    ["a refusal without one", { ok: false, status: 503, body: {} }, "HTTP 503"],
    ["data that is not a list", { ok: true, status: 200, body: { data: {} } }, "Unexpected response from server."],
  ])("reads %s as a failure", (_, answer, error) => {
    expect(clinicList(answer)).toEqual({ error });
  });
});

describe("clinic page", PAGE_TESTS, () => {
  it("shows the failure screen for a failed list, and Try again asks again", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const service = fakeService({ "GET /api/auth/me": signedIn, "GET /api/clinic": { status: 500, body: { error: "Database locked" } } });
    openRoute("/clinic");
    expect((await screen.findByRole("alert")).textContent).toContain("Unable to load the clinic. Please try refreshing the page.");
    expect(screen.getByText("Database locked")).toBeTruthy();
    expect(logged).toHaveBeenCalledWith("[Clinic] Failed to load:", "Database locked");

    service.reply("GET /api/clinic", { body: { data: [problem(1, "Pacing", 1)] } });
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(await screen.findByText("Problem 1")).toBeTruthy();
    expect(service.sent("GET /api/clinic")).toHaveLength(2);
    logged.mockRestore();
  });

  it("opens a problem's prescription by its slug as one encoded segment; a failed one offers Try again and the way back", async () => {
    const service = fakeService({
      "GET /api/auth/me": signedIn,
      "GET /api/clinic": { body: { data: [{ ...problem(1, "Pacing", 1), slug: "../auth/logout" }] } },
    });
    const { at } = openRoute("/clinic");
    fireEvent.click(await screen.findByText("Problem 1"));
    expect((await screen.findByRole("alert")).textContent).toContain("This prescription could not be loaded.");
    expect(service.calls.map((c) => c.path)).toContain("/api/clinic/..%2Fauth%2Flogout");

    service.reply("GET /api/clinic/..%2Fauth%2Flogout", {
      body: { data: { problem: { title: "Sagging middle", description: "Nothing happens." }, techniques: [{ id: 4, name: "Ticking Clock", techniqueNumber: "T-004" }] } },
    });
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(await screen.findByText("Sagging middle")).toBeTruthy();
    expect(screen.getByText("1 technique prescribed")).toBeTruthy();
    expect(screen.getByText("Ticking Clock")).toBeTruthy();
    fireEvent.click(screen.getByText("Back to Clinic"));
    await waitFor(() => expect(at()).toBe("/clinic"));
  });
});
