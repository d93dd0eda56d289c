// @vitest-environment node
import type { StoryQuestion } from "../records/arcRecords";
import { boardArcLists, cardLinksIndex, getCardLinks } from "./boardCardLinks";
import { displayModel } from "./displayModel";
import { boardState, uidOf } from "./testing/testBoards";

const question = (id: string, fields: Partial<StoryQuestion>): StoryQuestion => ({
  id,
  text: id,
  type: "central",
  status: "open",
  stages: [],
  notes: "",
  ...fields,
});

describe("card links", () => {
  const board = boardState({
    slotIds: [1, 2, 3, 4],
    chapterTitles: ["T", null, null, null],
    titles: [null, null, null, "Mara"],
    slotPovChars: [null, "Ben", null, null],
    slotStacks: [null, null, [7], null],
  });
  const display = displayModel(board);
  const all = {
    storyQuestions: [
      question("on-stack", { raisedAt: 2, stackIdx: 0, cardUid: uidOf(board, 2, 0) }),
      question("other-board-mara", { plannerIds: ["board-b"], charNames: ["Mara"] }),
      question("other-board", { plannerIds: ["board-b"], raisedAt: 3 }),
      question("ben", { charNames: ["Ben"] }),
    ],
    plantPayoffs: [],
    knowledgeItems: [],
  };
  const lists = boardArcLists(all, "board-a", display, board);
  const index = cardLinksIndex(lists, display, board);
  const ids = (key: string) => getCardLinks(index, key).sq.map((q) => q.id);

  it("scopes the lists to the board, taking in items that name its slot titles or POV characters", () => {
    expect(lists.storyQuestions.map((q) => q.id)).toEqual(["on-stack", "other-board-mara", "ben"]);
  });

  it("keys primary cards 'p:i' and stacked cards 's:i:j', with the name test on primary cards only", () => {
    expect(ids("p:3")).toEqual(["other-board-mara"]);
    expect(ids("p:1")).toEqual(["ben"]);
    expect(ids("s:2:0")).toEqual(["on-stack"]);
    expect(ids("p:2")).toEqual([]);
  });

  it("gives the one shared empty links for a card without any, so its card's values stay the same", () => {
    expect(getCardLinks(index, "s:9:9")).toEqual({ sq: [], pp: [], kn: [] });
    expect(index.has("p:2")).toBe(false);
    expect(getCardLinks(index, "p:2")).toBe(getCardLinks(index, "p:0"));
  });

  it("has no entries on a board without arc items", () => {
    expect(cardLinksIndex({ storyQuestions: [], plantPayoffs: [], knowledgeItems: [] }, display, board).size).toBe(0);
  });
});
