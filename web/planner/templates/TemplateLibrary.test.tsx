import { fireEvent, render, screen, within } from "@testing-library/react";
import type { StoryTemplate } from "./storyTemplate";
import { storyStructures } from "./storyStructures";
import { TemplateLibrary } from "./TemplateLibrary";

const scene = (name: string, genres: string[], fields: Partial<StoryTemplate> = {}): StoryTemplate => ({
  category: "scene", name, slots: 5, beats: ["Ask — she asks", "Dodge — he dodges", "Push — she pushes", "Give — he gives", "Cost — it costs"],
  actMarkers: [2, 4], actLabels: ["Setup", "Tangle", "Fallout"], genres, sceneCategory: "Confrontations", ...fields,
});

const sheets: StoryTemplate[] = [
  ...storyStructures.slice(0, 2),
  { ...storyStructures[2], guideWave: undefined },
  scene("Meet Cute", ["Romance", "Drama"], { subgenres: ["Romantic Comedy"], sceneCategory: "Meetings" }),
  scene("Second Chance", ["Romance"], { subgenres: ["Second Chance Romance"], sceneCategory: "Meetings" }),
  scene("Pratfall", ["Comedy"]),
  scene("The Reckoning", ["Drama"], { beats: ["Arrive — the lighthouse keeper returns", "b — b", "c — c", "d — d", "e — e"] }),
  // Names that occur twice are told apart by category and first genre.
  scene("The Reckoning", ["Thriller"]),
  scene("The Reckoning", ["Drama"], { sceneCategory: "Endings" }),
];

const cards = () => [...document.querySelectorAll("[data-template-card]")].map((c) => c.getAttribute("data-template-card"));
const chip = (label: string) => screen.getByRole("button", { name: new RegExp(`^${label} \\d+$`) });

describe("the template library", () => {
  it("shows the three built-in tabs and no Custom tab, structures first, a wave only where the template has one", () => {
    render(<TemplateLibrary sheets={sheets} onSelect={() => {}} onClose={() => {}} />);
    expect(screen.getAllByRole("tab").map((t) => t.textContent)).toEqual(["Story Structures", "Stack Templates", "Story Tropes"]);
    expect(cards()).toEqual(sheets.slice(0, 3).map((t) => t.name));
    const third = document.querySelector(`[data-template-card="${sheets[2].name}"]`)!;
    expect([document.querySelectorAll("[data-wave]").length, third.querySelector("[data-wave]")]).toEqual([2, null]);
    expect(document.querySelector(`[data-template-card="${sheets[0].name}"]`)!.textContent).toContain("12 beats · 3 acts");
  });

  it.each([
    ["Romance", ["Romantic Comedy 1", "Second Chance Romance 1"]],
    ["Comedy", null],
  ])("on Stack Templates, %s shows its sub-genres", (genre, subs) => {
    render(<TemplateLibrary sheets={sheets} onSelect={() => {}} onClose={() => {}} initialTab="scene" />);
    expect(chip("All").textContent).toBe("All 6");
    fireEvent.click(chip(genre));
    const row = document.querySelector("[data-subgenres]") as HTMLElement | null;
    expect(row && within(row).getAllByRole("button").map((b) => b.textContent)).toEqual(subs);
  });

  it("narrows to a chosen sub-genre and back to its genre on a second click", () => {
    render(<TemplateLibrary sheets={sheets} onSelect={() => {}} onClose={() => {}} initialTab="scene" />);
    fireEvent.click(chip("Romance"));
    expect(cards()).toEqual(["Meet Cute", "Second Chance"]);
    fireEvent.click(chip("Romantic Comedy"));
    expect(cards()).toEqual(["Meet Cute"]);
    fireEvent.click(chip("Romantic Comedy"));
    expect(cards()).toEqual(["Meet Cute", "Second Chance"]);
  });

  it("shows the repeated names as distinct cards", () => {
    render(<TemplateLibrary sheets={sheets} onSelect={() => {}} onClose={() => {}} initialTab="scene" />);
    expect(cards().filter((n) => n === "The Reckoning")).toHaveLength(3);
  });

  it("searches beat texts across tabs in headed sections, and says when nothing matches", () => {
    const chosen: string[] = [];
    render(<TemplateLibrary sheets={sheets} onSelect={(t) => chosen.push(t.name)} onClose={() => {}} />);
    const search = screen.getByPlaceholderText("Search all templates…");
    fireEvent.change(search, { target: { value: "LIGHTHOUSE" } });
    expect([...document.querySelectorAll("[data-results] h3")].map((h) => h.textContent)).toEqual(["Scene Templates (1)"]);
    fireEvent.change(search, { target: { value: sheets[0].beats[5] } });
    expect(document.querySelector('[data-results="Story Structures"]')).not.toBeNull();
    fireEvent.click(document.querySelector(`[data-results="Story Structures"] [data-template-card="${sheets[0].name}"]`)!);
    expect(chosen).toEqual([sheets[0].name]);
    fireEvent.change(search, { target: { value: "zzzz" } });
    expect(screen.getByText("No templates match")).toBeTruthy();
  });

  it("reads No templates match on a tab with nothing to show", () => {
    render(<TemplateLibrary sheets={sheets} onSelect={() => {}} onClose={() => {}} initialTab="trope" />);
    expect(screen.getByText("No templates match")).toBeTruthy();
  });
});
