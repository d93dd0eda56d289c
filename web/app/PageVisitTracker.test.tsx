import { act, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { SERVICE_BASE } from "../platform/serviceBase";
import { PageVisitTracker } from "./PageVisitTracker";

/** Visits the paths in order, in one window, and answers the reported pages. */
async function visit(paths: string[]) {
  const fetchFake = vi.fn(async (..._args: unknown[]) => new Response("{}"));
  vi.stubGlobal("fetch", fetchFake);
  const router = createMemoryRouter([{ path: "*", element: <PageVisitTracker /> }], { initialEntries: [paths[0]!] });
  render(<RouterProvider router={router} />);
  for (const path of paths.slice(1)) await act(() => router.navigate(path));
  return fetchFake.mock.calls.map(([, init]) => JSON.parse((init as RequestInit).body as string).page);
}

afterEach(() => vi.unstubAllGlobals());

describe("visit reports", () => {
  it.each([
    ["two pages report once each", ["/quillarc", "/help"], ["/quillarc", "/help"]],
    ["returning to the previous page reports it again", ["/quillarc", "/help", "/quillarc"], ["/quillarc", "/help", "/quillarc"]],
    ["another query on the same page is no new visit", ["/names", "/names?letter=b"], ["/names"]],
    ["the service's admin pages report nothing", ["/admin/x"], []],
    ["service paths report nothing", ["/api/x"], []],
    ["the bundle's asset folder reports nothing", ["/assets/index.js"], []],
    ["a reset link reports its path only", ["/reset-password?token=abc"], ["/reset-password"]],
    ["a verification link reports its path only", ["/verify-email?token=abc#top"], ["/verify-email"]],
  ])("%s", async (_name, paths, reported) => {
    expect(await visit(paths)).toEqual(reported);
  });

  it("sends the report to the service as JSON, with cookies", async () => {
    await visit(["/help"]);
    const [url, init] = vi.mocked(fetch).mock.calls[0] as [string, RequestInit];
    expect(url).toBe(`${SERVICE_BASE}/api/track-visit`);
    expect(init).toMatchObject({ method: "POST", credentials: "include", body: '{"page":"/help"}' });
    expect(new Headers(init.headers).get("Content-Type")).toBe("application/json");
  });

  it("a failed report is silent and the next page still reports", async () => {
    const fetchFake = vi.fn(() => Promise.reject(new TypeError("Failed to fetch")));
    vi.stubGlobal("fetch", fetchFake);
    const router = createMemoryRouter([{ path: "*", element: <PageVisitTracker /> }], { initialEntries: ["/help"] });
    render(<RouterProvider router={router} />);
    await act(() => router.navigate("/names"));
    expect(fetchFake).toHaveBeenCalledTimes(2);
  });
});
