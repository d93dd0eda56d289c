import { describe, expect, it, vi } from "vitest";
import { createSidePanels } from "./sidePanels";
import { panelClick, panelFacts, projectCounts } from "../toolbar/panelClicks";
import { morePanelsBadge, panelIconFaces, stripIcons, type PanelFacts } from "./panelIcons";

const closedPanels: PanelFacts = {
  character: "closed", characterFilters: 0, matrixOpen: false, matrixLinks: 0, arcsOpen: false,
  location: "closed", locationFilterSet: false, questionsOpen: false, openQuestions: 0, plantsOpen: false,
  openPlants: 0, knowledgeOpen: false, timelineOpen: false, templatesOpen: false, notesOpen: false,
  stickyNotes: 0, wordCountOpen: false, sprintOpen: false, sprintRunning: false, probeOpen: false, activeFilters: 0,
};

const faces = (facts: Partial<PanelFacts>) => panelIconFaces({ ...closedPanels, ...facts }, { probe: "Ctrl+K" });

describe("the panel icons", () => {
  it.each<[string, Partial<PanelFacts>, keyof ReturnType<typeof faces>, object]>([
    ["character filters light the closed engine and count", { characterFilters: 2 }, "char", { active: true, badge: 2, tooltip: "Open Character Engine" }],
    ["the open engine offers to close", { character: "partial" }, "char", { active: true, tooltip: "Close Character Engine" }],
    ["a location filter lights the closed engine with a dot", { locationFilterSet: true }, "location", { active: true, dot: true, tooltip: "Open Location Engine" }],
    ["the partial location engine offers to expand", { location: "partial" }, "location", { tooltip: "Expand Location Engine" }],
    ["the full location engine offers to close", { location: "full" }, "location", { tooltip: "Close Location Engine" }],
    ["open questions are counted", { openQuestions: 3 }, "sq", { badge: 3, active: false }],
    ["open plants are counted", { openPlants: 1, plantsOpen: true }, "pp", { badge: 1, active: true, tooltip: "Close Plant & Payoff" }],
    ["notes name their count", { stickyNotes: 3 }, "notes", { tooltip: "Notes (3)", badge: 3 }],
    ["a running sprint pulses", { sprintRunning: true }, "sprint", { dot: true, active: false }],
    ["the probe shows its key once, in parentheses", {}, "probe", { tooltip: "Probe your tracks — search scenes by title, notes, characters, location or colour (Ctrl+K)" }],
  ])("%s", (_, facts, key, expected) => {
    expect(faces(facts)[key]).toMatchObject(expected);
  });

  it("steps the Location Engine closed → partial → full → closed", () => {
    const panels = createSidePanels();
    const seen = [1, 2, 3].map(() => {
      panelClick("location", panels.get(), { panels, openDashboard: vi.fn() });
      return panels.get().location;
    });
    expect(seen).toEqual(["partial", "full", "closed"]);
  });

  it("toggles the template library from its icon, which no side panel stands for", () => {
    const panels = createSidePanels();
    const toggleTemplateLibrary = vi.fn();
    panelClick("templates", panels.get(), { panels, openDashboard: vi.fn(), toggleTemplateLibrary });
    expect(toggleTemplateLibrary).toHaveBeenCalledOnce();
    expect(Object.values(panels.get()).every((state) => state === "closed")).toBe(true);
    expect(faces({ templatesOpen: true }).templates).toMatchObject({ active: true, tooltip: "Close Templates" });
  });

  it("counts only open questions and plants, and the matrix links", () => {
    const records = {
      storyQuestions: [{ status: "open" }, { status: "answered" }, { status: "open" }],
      plantPayoffs: [{ status: "paid" }],
      cmmState: { links: [{}, {}] },
    };
    expect(projectCounts(records, 4)).toEqual({ openQuestions: 2, openPlants: 0, matrixLinks: 2, stickyNotes: 4 });
  });
});

describe("the compact strip", () => {
  it.each([
    [0, ["notes", "probe"]],
    [3, ["char", "cmm", "arc", "notes", "probe"]],
    [7, ["char", "cmm", "arc", "location", "sq", "pp", "kn", "notes", "probe"]],
  ])("with %i icons shows %o", (count, expected) => {
    expect(stripIcons(count)).toEqual(expected);
  });

  it.each<[string, Partial<Record<string, string>>, boolean, number, number]>([
    ["counts the open timeline, which the strip never shows", { timeline: "full" }, false, 7, 1],
    ["counts an active icon the strip hides", { kn: "full" }, false, 3, 1],
    ["leaves out an active icon the strip shows", { char: "full" }, false, 3, 0],
    ["counts the template library, word count and sprint", { wordcount: "full", sprint: "full" }, true, 7, 3],
  ])("the More panels badge %s", (_, open, templatesOpen, count, expected) => {
    const panels = createSidePanels();
    for (const [kind, state] of Object.entries(open)) panels.openSidePanel(kind as never, state as never);
    const facts = panelFacts(panels.get(), { ...closedPanels, templatesOpen });
    expect(morePanelsBadge(panelIconFaces(facts, { probe: "" }), count)).toBe(expected);
  });
});
