import { describe, expect, it } from "vitest";
import { chooseView, selectedView, type ViewChoice, type ViewModes } from "./viewModes";

const develop: ViewModes = { chapterView: false, manuscriptOpen: false, chapterViewBeforeManuscript: false };
const run = (start: ViewModes, choices: ViewChoice[]) => choices.reduce(chooseView, start);

describe("the view switch", () => {
  it.each<[string, ViewModes, ViewChoice[], "develop" | "chapters" | "manuscript"]>([
    ["Develop → Manuscript → close lands in Develop", develop, ["manuscript", "close-manuscript"], "develop"],
    ["Chapters → Manuscript → close lands in Chapters", develop, ["chapters", "manuscript", "close-manuscript"], "chapters"],
    ["Manuscript pressed twice from Develop, then closed, lands in Develop", develop, ["manuscript", "manuscript", "close-manuscript"], "develop"],
    ["Develop while the manuscript is open leaves it", develop, ["manuscript", "develop"], "develop"],
    ["Chapters while the manuscript is open leaves it", develop, ["manuscript", "chapters"], "chapters"],
    ["closing with no manuscript open changes nothing", { ...develop, chapterView: true }, ["close-manuscript"], "chapters"],
  ])("%s", (_, start, choices, expected) => {
    expect(selectedView(run(start, choices))).toBe(expected);
  });

  it("keeps the Chapters flag on while the manuscript is shown", () => {
    expect(run(develop, ["manuscript"])).toEqual({ chapterView: true, manuscriptOpen: true, chapterViewBeforeManuscript: false });
  });
});
