// @vitest-environment node
import { editArcItem, returnToArcs, type ArcPanels } from "./arcNavigation";

const closed: ArcPanels = {
  arcsOverviewOpen: true,
  storyQuestionsOpen: false,
  plantPayoffsOpen: true,
  knowledgeOpen: false,
  arcFocus: null,
  arcReturnKind: null,
};

describe("arc panel navigation", () => {
  it("goes from the overview to the item's panel and back", () => {
    const editing = editArcItem(closed, "kn", "k1");
    expect(editing).toEqual({ ...closed, arcsOverviewOpen: false, knowledgeOpen: true, arcFocus: { kind: "kn", id: "k1" }, arcReturnKind: "kn" });
    expect(returnToArcs(editing)).toEqual({
      arcsOverviewOpen: true,
      storyQuestionsOpen: false,
      plantPayoffsOpen: false,
      knowledgeOpen: false,
      arcFocus: { kind: "kn", id: "k1" },
      arcReturnKind: null,
    });
  });
});
