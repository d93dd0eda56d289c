// @vitest-environment node
import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";
import type { ArcLists } from "../records/arcRecords";
import { anchorRecords, anchorContext } from "./arcAnchoring";
import { anchorArcStep, arcStepScene, buildArcStep } from "./arcSteps";
import { boardState, uidOf } from "./testing/testBoards";

const plant: PlantPayoff = { id: "p1", name: "", type: "symbol", status: "open", appearances: [], notes: "Seen twice", charNames: ["Ann"] };
const question: StoryQuestion = { id: "q1", text: "Who?", type: "nonsense", status: "open", stages: [], notes: "" };
const knowledge: KnowledgeItem = { id: "k1", name: "Truth", type: "reveal", status: "open", stages: [2, 8], stageCardUids: ["a", "b"], notes: "" };

describe("arc step scenes", () => {
  it.each([
    ["pp", plant, "start", { name: "PLANT: Untitled plant", noteTag: "[Plant & Payoff: Untitled plant]", color: "#f43f5e", premise: "Seen twice", chars: ["Ann"] }],
    ["sq", question, "end", { name: "ANSWERED: Who?", noteTag: "[Story Question: Who?]", color: "#f59e0b", premise: "", chars: [] }],
    ["kn", knowledge, "mid", { name: "ACTIVE: Truth", noteTag: "[Knowledge: Truth]", color: "#3b82f6" }],
  ] as const)("%s %s step", (kind, item, step, expected) => {
    expect(arcStepScene(kind, item, step)).toMatchObject(expected);
  });

  it("anchors knowledge steps in slot order, each with its uid", () => {
    const anchored = anchorArcStep("kn", knowledge, "mid", 5);
    expect(anchored).toMatchObject({ stages: [2, 5, 8], stageCardUids: ["a", null, "b"] });
  });

  it("clears the old start uid so the new scene's card takes the anchor", () => {
    const board = boardState({ slotIds: [1, 2, 3, 4], chapterTitles: ["T", null, null, "Orphan Scenes"] });
    const lists: ArcLists = { storyQuestions: [{ ...question, raisedAt: 0, cardUid: uidOf(board, 0) }], plantPayoffs: [], knowledgeItems: [] };
    let current = lists;
    buildArcStep("sq", "q1", "start", {
      lists: () => current,
      addOrphanScene: () => 3,
      updateLists: (update) => {
        current = update(current);
      },
    });
    const bound = anchorRecords({ ...current, stickyNotes: [] }, "board-a", anchorContext(board, false));
    expect(bound.storyQuestions[0]).toMatchObject({ raisedAt: 3, cardUid: uidOf(board, 3) });
  });

  it("does nothing for an unknown item or when no scene was made", () => {
    const lists: ArcLists = { storyQuestions: [question], plantPayoffs: [], knowledgeItems: [] };
    const addOrphanScene = vi.fn(() => undefined);
    const updateLists = vi.fn();
    buildArcStep("pp", "q1", "start", { lists: () => lists, addOrphanScene, updateLists });
    expect(addOrphanScene).not.toHaveBeenCalled();
    buildArcStep("sq", "q1", "start", { lists: () => lists, addOrphanScene, updateLists });
    expect(addOrphanScene).toHaveBeenCalledOnce();
    expect(updateLists).not.toHaveBeenCalled();
  });
});
