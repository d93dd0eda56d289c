import { toolCards } from "../records/builtInCards";
import { starterBeatAnchor, tourSteps } from "./tourSteps";

describe("the starter-beat steps", () => {
  it.each([
    ["Blank Scene", -1],
    ["TimeCraft", -8],
    ["POV Shift", -4],
    ["Photo Card", -10],
    ["Research and Notes", -9],
  ])("%s spotlights the card it names", (title, cardId) => {
    const step = tourSteps.find((s) => s.title === title)!;
    expect(step.target).toBe(`[data-tour='${starterBeatAnchor(cardId)}']`);
  });

  it("gives no tool card the anchor of a step naming another card", () => {
    expect(toolCards.map((card) => starterBeatAnchor(card.id))).toEqual(["starter-beat-0", "starter-beat-1", "starter-beat-5", "starter-beat-6"]);
  });
});
