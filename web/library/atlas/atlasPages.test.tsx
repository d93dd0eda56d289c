import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { fakeService, openRoute, PAGE_TESTS } from "../../app/testing/fakeService";
import { characterQuestions, sceneGoals } from "./atlasData";

const technique = (id: number, lensName: string, categoryName: string, difficultyTier = "Beginner") => ({
  id,
  name: `Technique ${id}`,
  techniqueNumber: `T-${id}`,
  categoryName,
  lensName,
  lensColor: "#336699",
  difficultyTier,
});

const stageBody = {
  data: {
    techniques: [
      technique(1, "Structural Forces", "Stakes"),
      technique(2, "Reader Experience", "Irony"),
      technique(3, "Scene Function", "Flow"),
    ],
    lensGroups: [
      { lensName: "Structural Forces", color: "#aa3300", categories: [{ id: 1, name: "Stakes" }] },
      { lensName: "Reader Experience", color: "#0033aa", categories: [{ id: 2, name: "Irony" }] },
      { lensName: "Scene Function", color: "#006600", categories: [{ id: 3, name: "Flow" }] },
    ],
    stageTechniquesTotal: 5,
    tierTotals: { Beginner: 3, Intermediate: 1, Advanced: 1 },
  },
};

const stageService = () => fakeService({ "GET /api/quillarc/structure": { body: stageBody }, "GET /api/quillarc/refining": { body: stageBody } });
const shownTechniques = () => [...document.querySelectorAll("[data-technique]")].map((e) => e.getAttribute("data-technique"));

afterEach(() => vi.unstubAllGlobals());

describe("atlas content", () => {
  it("has twelve scene goals for each stage and the character questions of each sea area", () => {
    expect(Object.values(sceneGoals).map((goals) => goals.length)).toEqual([12, 12, 12, 12]);
    expect(Object.values(characterQuestions).map((q) => q.length)).toEqual([6, 6, 5, 5]);
    expect(Object.values(sceneGoals).flat().every((g) => g.selects.length === 2 && g.selects.every(Boolean))).toBe(true);
  });
});

describe("stage page", PAGE_TESTS, () => {
  it("signed out, shows the Beginner tier, and Advanced leads to the sign-in page from the atlas", async () => {
    stageService();
    const { at } = openRoute("/quillarc/structure");
    const beginner = await screen.findByRole("button", { name: "Beginner (3)" });
    expect(beginner.getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByText("3 techniques · Beginner")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "🔒 Advanced (1)" }));
    await waitFor(() => expect(at()).toBe("/login?from=atlas&redirect=/quillarc/structure"));
  });

  it("two goals whose families overlap show each matching technique once", async () => {
    stageService();
    openRoute("/quillarc/structure");
    const goals = within(await screen.findByText("What are you trying to do in this scene?").then((p) => p.parentElement!));
    fireEvent.click(goals.getByRole("button", { name: /Control what the reader knows/ }));
    fireEvent.click(goals.getByRole("button", { name: /Escalate stakes progressively/ }));
    expect(shownTechniques()).toEqual(["1", "2"]);
    expect(screen.getByText("2 techniques · Beginner · Scene Mode")).toBeTruthy();
    expect(screen.getByText("Showing techniques relevant to: Control what the reader knows, Escalate stakes progressively")).toBeTruthy();
  });

  it("with a category and Scene Mode off gives one flat listing; without a category, families", async () => {
    stageService();
    openRoute("/quillarc/refining?category=Irony");
    fireEvent.click(await screen.findByRole("button", { name: "Scene Mode" }));
    expect(shownTechniques()).toEqual(["2"]);
    expect(document.querySelectorAll("[data-family]")).toHaveLength(0);
    expect(screen.getByText("1 technique in Irony · Beginner")).toBeTruthy();

    fireEvent.click(screen.getByRole("link", { name: "All (5)" }));
    await waitFor(() => expect(document.querySelectorAll("[data-family]")).toHaveLength(3));
  });
});

describe("sea area page", PAGE_TESTS, () => {
  it("shows no Breaking Point chip without Terminal cards, and questions narrow the cards by lens", async () => {
    fakeService({
      "GET /api/psych-cards/surface": {
        body: {
          data: {
            cards: [
              { id: 1, title: "Need for Control", lensName: "Power", level: "Anchor" },
              { id: 2, title: "Fear of Loss", lensName: "Attachment", level: "Mid-Level" },
            ],
            lensGroups: [
              { lensName: "Power", levels: { Anchor: 1 } },
              { lensName: "Attachment", levels: { "Mid-Level": 1 } },
            ],
            levelTotals: { Anchor: 1, "Mid-Level": 1 },
          },
        },
      },
    });
    openRoute("/sea/surface");
    expect(await screen.findByRole("button", { name: "The Seed (1)" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: /Breaking Point/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /What makes people unable to leave\?/ }));
    expect(screen.getByText("1 card · filtered")).toBeTruthy();
    expect(screen.getByText("Fear of Loss")).toBeTruthy();
    expect(screen.queryByText("Need for Control")).toBeNull();
  });
});
