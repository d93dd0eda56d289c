// @vitest-environment node
import { stateOf } from "../board/testing/boardFixture";
import { openArcPressure } from "./ChapterWave";

describe("the Chapters view's pressure line", () => {
  it("counts the arcs open at each scene over the largest count, leaving dropped ones and other boards' out", () => {
    const state = stateOf({ slotIds: [1, 2, 3, 4] }, {
      storyQuestions: [
        { id: "q1", raisedAt: 1, answeredAt: 3 },
        { id: "q2", raisedAt: 0, status: "dropped" },
        { id: "q3", raisedAt: 0, plannerIds: ["other"] },
      ],
      plantPayoffs: [{ id: "p1", plantedAt: 0, payoffAt: null }],
      knowledgeItems: [{ id: "k1", raisedAt: 2, resolvedAt: 2 }],
    } as never);
    expect(openArcPressure(state, [0, 1, 2, 3, null])).toEqual([0.5, 1, 1, 0.5, null]);
  });

  it("divides by at least one on a board without arcs", () => {
    expect(openArcPressure(stateOf({ slotIds: [1] }), [0])).toEqual([0]);
  });
});
