// @vitest-environment node
import type { PlantPayoff, StoryQuestion } from "../records/arcRecords";
import { setPlantPayoffAnchor, setStoryQuestionAnchor, togglePlantAppearance, toggleQuestionStage } from "./anchorSetters";
import { cardUidToPos } from "../store/cardUids";
import { boardState, uidOf } from "./testing/testBoards";

const plant: PlantPayoff = { id: "p1", name: "Key", type: "object", status: "open", appearances: [], notes: "" };
const question: StoryQuestion = { id: "q1", text: "Why?", type: "central", status: "open", stages: [], notes: "" };

describe("anchor setters", () => {
  it("puts each anchor's stack position in its own field", () => {
    const planted = setPlantPayoffAnchor([plant], "p1", "plantedAt", 2, 1, "u-plant");
    const paid = setPlantPayoffAnchor(planted, "p1", "payoffAt", 5, 0, "u-payoff");
    expect(paid[0]).toMatchObject({ plantedAt: 2, stackIdx: 1, cardUid: "u-plant", payoffAt: 5, payoffStackIdx: 0, endCardUid: "u-payoff" });
  });

  it("clears the uid with the slot and leaves other items and unknown ids alone", () => {
    const other = { ...question, id: "q2" };
    const raised = setStoryQuestionAnchor([question, other], "q1", "raisedAt", 3, null, "u3");
    const cleared = setStoryQuestionAnchor(raised, "q1", "raisedAt", null, null, "ignored");
    expect(cleared[0]).toMatchObject({ raisedAt: null, cardUid: null });
    expect(cleared[1]).toBe(other);
    expect(setStoryQuestionAnchor(cleared, "missing", "answeredAt", 1, null, null)).toBe(cleared);
  });
});

describe("middle-step toggles", () => {
  const board = boardState({ slotIds: [1, 2, 3, 4], chapterTitles: ["T", null, null, null], slotStacks: [null, [9], null, null] });
  const map = cardUidToPos(board);

  it("with a uid, toggles the uid and takes the steps from the board", () => {
    const stacked = uidOf(board, 1, 0);
    const added = togglePlantAppearance([plant], "p1", 99, stacked, map);
    expect(added[0]).toMatchObject({ appearances: [1], appearanceStacks: [0], stageCardUids: [stacked] });
    const removed = togglePlantAppearance(added, "p1", 1, stacked, map);
    expect(removed[0]).toMatchObject({ appearances: [], appearanceStacks: null, stageCardUids: null });
  });

  it("without a uid, toggles the slot together with its uid, so the uid cannot bring it back", () => {
    const u2 = uidOf(board, 2);
    const withSteps = toggleQuestionStage([question], "q1", 2, u2, map);
    const withSlot = toggleQuestionStage(withSteps, "q1", 3, undefined, map);
    expect(withSlot[0]).toMatchObject({ stages: [2, 3] });
    const removed = toggleQuestionStage(withSlot, "q1", 2, undefined, map);
    expect(removed[0]).toMatchObject({ stages: [3], stageCardUids: null });
  });
});
