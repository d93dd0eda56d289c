import { describe, expect, it } from "vitest";
import { initialPageView, type PageView } from "../panels/pageView";
import { cardSpread, cardViewPopoverPlace, slotsWithStackedCards, withCardView, type SpreadScope } from "./cardView";

const chapters: SpreadScope = { chapterView: true, chapterNames: ["Dawn", "Dusk"], slotsWithStacks: [1, 4] };
const developScope: SpreadScope = { ...chapters, chapterView: false };
const apply = (view: PageView, patch: Partial<PageView>): PageView => ({ ...view, ...patch });

describe("setCardView", () => {
  const stacksOpen = apply(initialPageView, { expandedStacks: new Set([4]), glanceOpen: true });

  it.each<[string, PageView, Parameters<typeof withCardView>, Partial<PageView>]>([
    [
      "Chapters, Mini · Fanned: every chapter expands, Develop stacks stay",
      stacksOpen,
      ["mini", "fanned", chapters],
      { cardHeight: "mini", expandedChapters: new Set(["Dawn", "Dusk"]), expandedStacks: new Set([4]), glanceOpen: false },
    ],
    [
      "Chapters, Full · Stacked: chapters collapse, Develop stacks stay",
      apply(stacksOpen, { expandedChapters: new Set(["Dawn"]) }),
      ["full", "stacked", chapters],
      { cardHeight: "full", expandedChapters: new Set(), expandedStacks: new Set([4]) },
    ],
    [
      "Develop, Compact · Fanned: only slots with stacked cards expand",
      initialPageView,
      ["compact", "fanned", developScope],
      { cardHeight: "compact", expandedStacks: new Set([1, 4]), expandedChapters: new Set() },
    ],
    [
      "Develop, Full · Stacked: every stack collapses",
      stacksOpen,
      ["full", "stacked", developScope],
      { expandedStacks: new Set(), glanceOpen: false },
    ],
  ])("%s", (_, view, args, expected) => {
    expect(apply(view, withCardView(...args))).toMatchObject(expected);
  });

  it("reads the spread from the view shown", () => {
    const view = apply(initialPageView, { expandedStacks: new Set([2]) });
    expect([cardSpread(view, false), cardSpread(view, true)]).toEqual(["fanned", "stacked"]);
  });

  it("finds the slots whose stack holds a card", () => {
    expect(slotsWithStackedCards([null, [null], [{ id: 3 }], [], [null, { id: 1 }]])).toEqual([2, 4]);
  });
});

describe("the card-view popover's place", () => {
  it.each([
    ["under the button", { left: 300, bottom: 40 }, 1400, { left: 300, top: 46 }],
    ["kept 12 px from the left edge", { left: 2, bottom: 40 }, 1400, { left: 12, top: 46 }],
    ["kept inside the right edge", { left: 1300, bottom: 40 }, 1400, { left: 1004, top: 46 }],
    ["at 12 px in a window narrower than the popover", { left: 100, bottom: 40 }, 300, { left: 12, top: 46 }],
  ])("%s", (_, button, width, expected) => {
    expect(cardViewPopoverPlace(button, width)).toEqual(expected);
  });
});
