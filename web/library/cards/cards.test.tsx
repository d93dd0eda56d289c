import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import type { ArcUsage } from "./arcUsage";
import { FavouritesProvider } from "../../platform/favourites";
import { ArcUsageBadge } from "./ArcUsageBadge";
import { psychPacing, techniqueColor, techniquePacing } from "./cardColors";
import { psychCardOf, techniqueOf } from "./cardRecords";
import { slideFor } from "./ScrollingDefinition";
import { listItems } from "./TechniqueCardView";
import { TechniqueGridCard } from "./TechniqueGridCard";
import { TechniqueModal } from "./TechniqueModal";

afterEach(() => vi.unstubAllGlobals());

const technique = (fields: Record<string, unknown> = {}) => techniqueOf({ id: 7, name: "Ticking Clock", categoryName: "Tension and Suspense", ...fields })!;

describe("card records and colours", () => {
  it.each([
    ["#abcdef", "#abcdef"],
    ["#abc", "#2563eb"],
    ["red", "#2563eb"],
    ["#abcdefzz", "#2563eb"],
    ["url(x)", "#2563eb"],
    [undefined, "#2563eb"],
  ])("a service colour %j is drawn as %s", (lensColor, expected) => {
    expect(techniqueColor(technique({ lensColor }))).toBe(expected);
  });

  it("falls back to slate for an unknown category", () => {
    expect(techniqueColor(technique({ categoryName: "Unknown", lensColor: "blue" }))).toBe("#94a3b8");
  });

  it.each([
    [2, 1],
    [3, 2],
    [5, 3],
    [undefined, 0],
  ])("powerSuspense %j gives tension level %i", (powerSuspense, level) => {
    expect(techniquePacing(technique({ powerSuspense })).tension).toBe(level);
  });

  it("reads psychology powers in thirds", () => {
    expect(psychPacing(psychCardOf({ id: 1, powerLogic: 7, powerEmpathy: 4, powerSuspense: 3 })!)).toEqual({ speed: 3, demand: 2, tension: 1 });
  });

  it("refuses records without a whole positive id and drops related ids that are not", () => {
    expect(techniqueOf({ id: "7", name: "x" })).toBeNull();
    expect(technique({ relatedTechniques: [{ id: 3, name: "A" }, { id: -1, name: "B" }, { id: "../x", name: "C" }] }).relatedTechniques.map((r) => r.id)).toEqual([3]);
  });

  it.each([
    ["First\n\nSecond", ["First", "Second"]],
    ["One line only", null],
  ])("shows %j as %j", (text, items) => {
    expect(listItems(text)).toEqual(items);
  });

  it.each([
    [4, null],
    [100, { distance: 100, seconds: 2 }],
    [300, { distance: 300, seconds: 6 }],
    [1000, { distance: 1000, seconds: 9 }],
  ])("a definition %i pixels taller than its area slides as %j", (overflow, slide) => {
    expect(slideFor(overflow)).toEqual(slide);
  });
});

const usage = (slotIndex: number, slotTitle: string | null): ArcUsage => ({ plannerId: "b1", plannerName: "Main", slotIndex, slotTitle });

describe("card views", () => {
  it("labels one place by its slot and several by their count", () => {
    const { rerender } = render(
      <MemoryRouter>
        <ArcUsageBadge usages={[usage(3, null)]} />
      </MemoryRouter>,
    );
    expect(screen.getByText("▸ Scene 4")).toBeTruthy();
    rerender(
      <MemoryRouter>
        <ArcUsageBadge usages={[usage(3, " Dock "), usage(5, null)]} />
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByText(/In Arc · 2/));
    expect(screen.getByText("Dock")).toBeTruthy();
    expect(screen.getByText("Scene 6")).toBeTruthy();
  });

  it("toggles the favourite from a tile's heart without opening the tile", () => {
    const open = vi.fn();
    render(
      <MemoryRouter>
        <FavouritesProvider>
          <TechniqueGridCard {...technique()} showFavourite onClick={open} />
        </FavouritesProvider>
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Add to favourites" }));
    expect(screen.getByRole("button", { name: "Remove from favourites" })).toBeTruthy();
    expect(open).not.toHaveBeenCalled();
    fireEvent.keyDown(screen.getByRole("button", { name: "Ticking Clock" }), { key: "Enter" });
    expect(open).toHaveBeenCalledTimes(1);
  });

  it("shows only the technique still asked for when answers come out of order, and ArrowRight without a next does nothing", async () => {
    const answers = new Map<string, (body: unknown) => void>();
    vi.stubGlobal(
      "fetch",
      vi.fn((path: string) => new Promise<Response>((resolve) => answers.set(String(path), (body) => resolve(new Response(JSON.stringify(body)))))),
    );
    const onPrev = vi.fn();
    const view = (id: number) => (
      <MemoryRouter>
        <TechniqueModal techniqueId={id} onClose={() => {}} onPrev={onPrev} />
      </MemoryRouter>
    );
    const { rerender } = render(view(1));
    rerender(view(2));
    await act(async () => answers.get("/api/techniques/2")!({ data: { id: 2, name: "Second" } }));
    await act(async () => answers.get("/api/techniques/1")!({ data: { id: 1, name: "First" } }));
    expect(screen.getByText("Second")).toBeTruthy();
    expect(screen.queryByText("First")).toBeNull();
    fireEvent.keyDown(window, { key: "ArrowRight" });
    fireEvent.keyDown(window, { key: "ArrowLeft" });
    expect(onPrev).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["Escape in the card", (dialog: HTMLElement) => fireEvent.keyDown(dialog, { key: "Escape" }), 1],
    ["a press on the backdrop", (dialog: HTMLElement) => fireEvent.mouseDown(dialog.parentElement!), 1],
    ["a press on the card", (dialog: HTMLElement) => fireEvent.mouseDown(dialog.firstElementChild!), 0],
  ])("is closed by %s as often as %i, and gives the focus back to its opener", (_, press, closes) => {
    vi.stubGlobal("fetch", vi.fn(() => new Promise<Response>(() => {})));
    const onClose = vi.fn();
    const Page = ({ open }: { open: boolean }) => (
      <MemoryRouter>
        <button>Open card</button>
        {open && <TechniqueModal techniqueId={3} onClose={onClose} onNext={() => {}} />}
      </MemoryRouter>
    );
    const { rerender } = render(<Page open={false} />);
    screen.getByText("Open card").focus();
    rerender(<Page open />);
    const dialog = screen.getByRole("dialog", { name: "Technique" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(dialog.contains(document.activeElement)).toBe(true);
    press(dialog);
    expect(onClose).toHaveBeenCalledTimes(closes);
    rerender(<Page open={false} />);
    expect(document.activeElement).toBe(screen.getByText("Open card"));
  });
});
