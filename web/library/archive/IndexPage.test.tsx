import { fireEvent, screen, waitFor } from "@testing-library/react";
import { fakeService, openRoute, PAGE_TESTS, type SentCall } from "../../app/testing/fakeService";
import { indexRequests, noPowerFilters } from "./indexQuery";

const signedIn = { body: { user: { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" } } };
const meta = {
  body: {
    data: {
      lensGroups: [{ lensName: "Reader Experience", color: "#2563eb", categories: [{ id: 4, name: "Tension and Suspense", count: 41 }] }],
      totalCount: 41,
      psychAreas: [{ slug: "surface", label: "The Surface", color: "#0ea5e9", totalCount: 12, lenses: [{ lensName: "The Self", count: 6 }] }],
      psychCardCount: 12,
    },
  },
};
const techniques = (n: number, from = 1) => Array.from({ length: n }, (_, i) => ({ id: from + i, name: `Technique ${from + i}`, categoryName: "Tension and Suspense" }));
const params = (call: SentCall) => Object.fromEntries(new URL(call.path, "http://x").searchParams);

afterEach(() => vi.unstubAllGlobals());

describe("index requests", () => {
  const base = { search: "", selection: { kind: "all" } as const, page: 1, level: "All", powers: noPowerFilters };
  it.each([
    ["a search, both lists", { ...base, search: " clock & key ", selection: { kind: "category", categoryId: 4, name: "x" } as const }, "/api/techniques?search=clock%20%26%20key&page=1&limit=20", "/api/psych-cards/search?search=clock%20%26%20key&page=1&limit=20"],
    ["an area with a level", { ...base, selection: { kind: "area", slug: "surface", label: "", color: "" } as const, level: "Terminal" }, null, "/api/psych-cards/search?area=surface&level=Terminal&page=1&limit=20"],
    ["a category with filters", { ...base, selection: { kind: "category", categoryId: 4, name: "x" } as const, page: 2, powers: { ...noPowerFilters, minSuspense: 3, pacingDelta: "Static" } }, "/api/techniques?categoryId=4&page=2&limit=20&minSuspense=3&pacingDelta=Static", null],
  ])("asks for %s", (_, query, techniquesPath, psychPath) => {
    expect(indexRequests(query)).toEqual({ techniques: techniquesPath, psych: psychPath });
  });
});

describe("the index page", PAGE_TESTS, () => {
  it("searches from q with no page controls", async () => {
    const service = fakeService({
      "GET /api/auth/me": signedIn,
      "GET /api/archive/meta": meta,
      "GET /api/techniques": { body: { data: techniques(2), meta: { total: 30 } } },
      "GET /api/psych-cards/search": { body: { data: [{ id: 5, title: "Shame" }], meta: { total: 30 } } },
    });
    openRoute("/archive?q=Stakes%20Design");
    await screen.findByText('2 techniques · 1 psychology card matching "Stakes Design"');
    expect(params(service.sent("GET /api/techniques")[0]).search).toBe("Stakes Design");
    expect(screen.getByText("Techniques · 2")).toBeTruthy();
    expect(screen.queryByText(/^Page /)).toBeNull();
  });

  it("pages a category, sets and clears a power filter, and hides list views in psychology mode", async () => {
    const service = fakeService({
      "GET /api/auth/me": signedIn,
      "GET /api/archive/meta": meta,
      "GET /api/techniques": (call) => ({ body: { data: techniques(20, (Number(params(call).page) - 1) * 20 + 1), meta: { total: 41 } } }),
      "GET /api/psych-cards/search": { body: { data: [], meta: { total: 0 } } },
    });
    openRoute("/archive");
    await screen.findByText("Page 1 of 3");
    fireEvent.click(screen.getByText("Next →"));
    fireEvent.click(await screen.findByText("Next →"));
    await screen.findByText("Page 3 of 3");
    expect((screen.getByText("Next →") as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(screen.getByText(/Power Filters/));
    fireEvent.click(screen.getByRole("button", { name: "Min Suspense: 3" }));
    await waitFor(() => expect(params(service.calls.at(-1)!)).toMatchObject({ minSuspense: "3", page: "1" }));
    fireEvent.click(screen.getByRole("button", { name: "Min Suspense: 3" }));
    await waitFor(() => expect(params(service.calls.at(-1)!).minSuspense).toBeUndefined());

    fireEvent.click(screen.getByText("All Psychology"));
    await screen.findByText("No psychology cards found.");
    expect(screen.queryByRole("button", { name: "List view" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Quick scan" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Breaking Point" }));
    await waitFor(() => expect(params(service.calls.at(-1)!).level).toBe("Terminal"));
    fireEvent.click(screen.getByText("The Surface"));
    fireEvent.click(screen.getByText("All The Surface"));
    await waitFor(() => expect(params(service.calls.at(-1)!)).toEqual({ area: "surface", page: "1", limit: "20" }));
    expect(screen.getByRole("button", { name: "All" }).getAttribute("aria-pressed")).toBe("true");
  });

  it("keeps the newest answer when an older one comes last, and a failed list leaves no page controls", async () => {
    const late: Array<() => void> = [];
    const service = fakeService({ "GET /api/auth/me": signedIn, "GET /api/archive/meta": meta });
    const real = vi.mocked(fetch);
    const answering = real.getMockImplementation()!;
    real.mockImplementation(async (input, init) => {
      const path = String(input);
      if (path.includes("search=old")) {
        await new Promise<void>((resolve) => late.push(resolve));
        return new Response(JSON.stringify({ data: techniques(1, 100), meta: { total: 1 } }));
      }
      if (path.includes("search=new")) return new Response(JSON.stringify({ data: techniques(1, 200), meta: { total: 1 } }));
      return answering(input, init);
    });
    openRoute("/archive");
    const search = await screen.findByRole("searchbox", { name: "Search" });
    fireEvent.change(search, { target: { value: "old" } });
    fireEvent.change(search, { target: { value: "new" } });
    await screen.findByText("Technique 200");
    late.forEach((resolve) => resolve());
    await new Promise((r) => setTimeout(r, 50));
    expect(screen.queryByText("Technique 100")).toBeNull();

    service.reply("GET /api/techniques", { status: 500, body: {} });
    fireEvent.change(search, { target: { value: "" } });
    await screen.findByText("No techniques found.");
    expect(screen.getByText("0 techniques")).toBeTruthy();
    expect(screen.queryByText(/^Page /)).toBeNull();
  });
});
