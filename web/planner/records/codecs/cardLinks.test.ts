// @vitest-environment node
import {
  cardLinkKey,
  cardLinksFor,
  charNamesInclude,
  emptyCardLinks,
  knowledgeItemMatchesCard,
  plantPayoffMatchesCard,
  storyQuestionMatchesCard,
  type KnowledgeItemAnchors,
  type PlantPayoffAnchors,
  type StoryQuestionAnchors,
} from "./cardLinks";

describe("arc matchers", () => {
  it("decides by uid alone when the card has one", () => {
    const question = { raisedAt: 3, stackIdx: null, cardUid: "u1" };
    expect(storyQuestionMatchesCard(question, "u2", 3, null)).toBe(false);
    expect(storyQuestionMatchesCard(question, null, 3, null)).toBe(true);
    expect(storyQuestionMatchesCard(question, "u1", 9, 2)).toBe(true);
  });

  it.each([
    ["start uid", { cardUid: "u" }],
    ["middle-step uid", { stageCardUids: ["x", "u"] }],
    ["end uid", { endCardUid: "u" }],
  ])("finds a card by its %s", (_label, anchors) => {
    expect(plantPayoffMatchesCard({ plantedAt: 0, ...anchors }, "u", 5, null)).toBe(true);
  });

  // Slot 4 holds a primary card and a stacked card at position 0.
  const primary = [4, null] as const;
  const stacked = [4, 0] as const;
  it.each<[string, StoryQuestionAnchors, readonly [number, number | null], boolean]>([
    ["start on the primary card", { raisedAt: 4, stackIdx: null }, primary, true],
    ["start on the stacked card, asked of the primary", { raisedAt: 4, stackIdx: 0 }, primary, false],
    ["start on the stacked card", { raisedAt: 4, stackIdx: 0 }, stacked, true],
    ["stacked end, primary start elsewhere, asked of the primary", { raisedAt: 1, answeredAt: 4, answeredStackIdx: 0 }, primary, false],
    ["stacked end, primary start elsewhere", { raisedAt: 1, answeredAt: 4, answeredStackIdx: 0 }, stacked, true],
    ["primary end, stacked start elsewhere", { raisedAt: 1, stackIdx: 2, answeredAt: 4 }, primary, true],
    ["stacked middle step, asked of the primary", { raisedAt: 1, stages: [4], stageStacks: [0] }, primary, false],
    ["stacked middle step", { raisedAt: 1, stages: [4], stageStacks: [0] }, stacked, true],
    ["middle step without stack list", { raisedAt: 1, stackIdx: 0, stages: [4] }, primary, true],
    ["second middle step on its own stack position", { stages: [2, 4], stageStacks: [null, 0] }, stacked, true],
    ["no anchors at all", {}, primary, false],
  ])("without a uid: %s → %j", (_label, question, [slot, stack], expected) => {
    expect(storyQuestionMatchesCard(question, null, slot, stack)).toBe(expected);
  });

  it("uses each record's own anchor names", () => {
    const plant: PlantPayoffAnchors = { plantedAt: 1, appearances: [2], appearanceStacks: [1], payoffAt: 3, payoffStackIdx: 0 };
    expect(plantPayoffMatchesCard(plant, null, 2, 1)).toBe(true);
    expect(plantPayoffMatchesCard(plant, null, 3, 0)).toBe(true);
    expect(plantPayoffMatchesCard(plant, null, 3, null)).toBe(false);
    const item: KnowledgeItemAnchors = { raisedAt: 1, stages: [2], resolvedAt: 5, resolvedStackIdx: 1 };
    expect(knowledgeItemMatchesCard(item, null, 2, null)).toBe(true);
    expect(knowledgeItemMatchesCard(item, null, 5, 1)).toBe(true);
    expect(knowledgeItemMatchesCard(item, null, 5, null)).toBe(false);
  });

  it("never matches an unplaced card to unanchored items", () => {
    expect(storyQuestionMatchesCard({ raisedAt: null, stackIdx: null, stages: [-1] }, null, null, null)).toBe(false);
  });

  it.each([
    [{ charNames: ["Ann", "Bo"] }, "Bo", null, true],
    [{ charNames: ["Ann"] }, null, "Ann", true],
    [{ charNames: ["Ann"] }, "Bo", null, false],
    [{ charNames: null }, "Ann", "Ann", false],
    [{}, "Ann", null, false],
    [{ charNames: [""] }, "", null, false],
  ])("charNamesInclude(%j, %j, %j) is %j", (item, first, second, expected) => {
    expect(charNamesInclude(item, first, second)).toBe(expected);
  });
});

describe("cardLinksFor", () => {
  const lists = {
    storyQuestions: [
      { id: "q-anchor", raisedAt: 3, stackIdx: null },
      { id: "q-pov", raisedAt: 8, charNames: ["Mara"] },
      { id: "q-other", raisedAt: 7 },
    ],
    plantPayoffs: [
      { id: "p-title", plantedAt: 9, charNames: ["The Duel"] },
      { id: "p-stacked", plantedAt: 3, stackIdx: 0 },
    ],
    knowledgeItems: [
      { id: "k-name", raisedAt: 9, charNames: ["Mara"] },
      { id: "k-anchor", raisedAt: 1, stages: [3] },
    ],
  };
  const ids = (items: readonly { id: string }[]) => items.map((item) => item.id);

  it("adds name matches to a primary card's questions and plants, not to its knowledge", () => {
    const links = cardLinksFor(lists, { uid: null, slotIndex: 3, stackIndex: null, title: "The Duel", povChar: "Mara" });
    expect(ids(links.sq)).toEqual(["q-anchor", "q-pov"]);
    expect(ids(links.pp)).toEqual(["p-title"]);
    expect(ids(links.kn)).toEqual(["k-anchor"]);
  });

  it("lists only anchored items on a stacked card", () => {
    const links = cardLinksFor(lists, { uid: null, slotIndex: 3, stackIndex: 0, title: "The Duel", povChar: "Mara" });
    expect(ids(links.sq)).toEqual([]);
    expect(ids(links.pp)).toEqual(["p-stacked"]);
    expect(ids(links.kn)).toEqual([]);
  });

  it("builds the keys of primary and stacked cards", () => {
    expect(cardLinkKey(4, null)).toBe("p:4");
    expect(cardLinkKey(4, 0)).toBe("s:4:0");
  });

  it("shares one empty record that cannot be modified", () => {
    expect(emptyCardLinks).toEqual({ sq: [], pp: [], kn: [] });
    expect(Object.isFrozen(emptyCardLinks) && Object.isFrozen(emptyCardLinks.sq)).toBe(true);
  });
});
