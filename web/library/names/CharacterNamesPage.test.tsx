import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { fakeService, PAGE_TESTS, type SentCall } from "../../app/testing/fakeService";
import { CharacterNamesPage } from "./CharacterNamesPage";

const person = (id: number, name: string, gender = "male") => ({ id, gender, name, origin: "Latin", meaning: "bright" });
const genderOf = (call: SentCall) => new URLSearchParams(call.path.split("?")[1]).get("gender");

function namesService(search: (call: SentCall) => unknown[] = () => [person(1, "Alan")]) {
  return fakeService({
    "GET /api/names/letters": (call) => ({ body: { counts: { A: 3, B: genderOf(call) === "male" ? 2 : 0, C: 0 } } }),
    "GET /api/names/themes": (call) => ({ body: { themes: [{ slug: `myth-${genderOf(call)}`, displayName: "Mythology", count: 2 }] } }),
    "GET /api/names/theme/myth-male": { body: { names: [person(5, "Odin"), person(6, "Thor")] } },
    "GET /api/names/az": (call) => ({ body: { names: [person(7, `${genderOf(call)}-${new URLSearchParams(call.path.split("?")[1]).get("letter")}`)] } }),
    "GET /api/names/search": (call) => ({ body: { names: search(call) } }),
  });
}

const press = (name: string) => fireEvent.click(screen.getAllByRole("button", { name })[0]);
const type = (text: string) => fireEvent.change(screen.getAllByPlaceholderText("Search names...")[0], { target: { value: text } });

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("character names page", PAGE_TESTS, () => {
  it("sends one search 300 ms after the last key, and exactly 60 results say they are the first 60", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const service = namesService(() => Array.from({ length: 60 }, (_, i) => person(100 + i, `Al${i}`)));
    render(<CharacterNamesPage />);
    for (const text of ["A", "Al", "Ali"]) {
      type(text);
      act(() => void vi.advanceTimersByTime(200));
    }
    expect(service.sent("GET /api/names/search")).toEqual([]);
    act(() => void vi.advanceTimersByTime(100));
    // The page's wait is over; the answer is awaited on the real clock.
    vi.useRealTimers();
    await waitFor(() => expect(service.sent("GET /api/names/search")).toHaveLength(1));
    expect(service.sent("GET /api/names/search")[0].path).toBe("/api/names/search?q=Ali&gender=male");
    expect(await screen.findByText("60 results (showing first 60)")).toBeTruthy();
  });

  it("FEMALE while a theme is open closes it and returns the letters to A", async () => {
    namesService();
    render(<CharacterNamesPage />);
    press("A-Z");
    await screen.findByText("male-A");
    press("B");
    await screen.findByText("male-B");
    press("BY THEME");
    fireEvent.click(await screen.findByRole("button", { name: /MYTHOLOGY/ }));
    expect(await screen.findByText("Odin")).toBeTruthy();
    press("FEMALE");
    const theme = await screen.findByRole("button", { name: /MYTHOLOGY/ });
    expect(theme.getAttribute("aria-expanded")).toBe("false");
    expect(screen.queryByText("Odin")).toBeNull();
    press("A-Z");
    expect(await screen.findByText("female-A")).toBeTruthy();
    expect(screen.getByRole("button", { name: "A", pressed: true })).toBeTruthy();
  });

  it("drops a male answer that arrives after the switch to FEMALE, and disables letters without names", async () => {
    let release: () => void = () => {};
    const held = new Promise<void>((done) => (release = done));
    namesService();
    const answer = globalThis.fetch;
    let maleRead: Promise<unknown> | null = null;
    vi.stubGlobal("fetch", async (input: RequestInfo | URL, init?: RequestInit) => {
      if (!String(input).includes("/az?gender=male")) return answer(input, init);
      await held;
      const reply = await answer(input, init);
      maleRead = reply.clone().json().then(() => new Promise((done) => setTimeout(done, 0)));
      return reply;
    });
    render(<CharacterNamesPage />);
    press("A-Z");
    press("FEMALE");
    expect(await screen.findByText("female-A")).toBeTruthy();
    release();
    await waitFor(() => expect(maleRead).not.toBeNull());
    await maleRead;
    expect(screen.queryByText("male-A")).toBeNull();
    expect(screen.getByText("female-A")).toBeTruthy();
    await waitFor(() => expect((screen.getByRole("button", { name: "B" }) as HTMLButtonElement).disabled).toBe(true));
    expect((screen.getByRole("button", { name: "A" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("copies a name with one click and says so", async () => {
    namesService();
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(<CharacterNamesPage />);
    fireEvent.click(await screen.findByRole("button", { name: /MYTHOLOGY/ }));
    fireEvent.click(await screen.findByRole("button", { name: /Thor/ }));
    expect(writeText).toHaveBeenCalledWith("Thor");
    expect(within(screen.getByRole("status")).getByText("Copied “Thor”")).toBeTruthy();
    expect(screen.getByText(/^2 male names across themes\./)).toBeTruthy();
  });
});
