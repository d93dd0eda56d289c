// @vitest-environment node
import { assignChapter } from "./assignChapter";
import { after, slotIds, stateOf } from "./testing/boardFixture";

// T1: slots 0-2, T2: slots 3-5. "Ch" on 0 and 1, "Ch2" on 4.
const board = {
  slotIds: [1, 2, 3, 4, 5, 6],
  chapterTitles: ["T1", null, null, "T2", null, null],
  slotChapterTags: ["Ch", "Ch", null, null, "Ch2", null],
  chapterOrder: ["Ch", "Ch2"],
};

describe("assignChapter", () => {
  it.each([
    ["a slot right after the chapter's last slot stays", 2, "Ch", [1, 2, 3, 4, 5, 6], ["T1", null, null, "T2", null, null], 2, ["Ch", "Ch2"]],
    [
      "a later slot moves after the chapter's last slot; the chapter it leaves goes from the order",
      4, "Ch", [1, 2, 5, 3, 4, 6], ["T1", null, null, null, "T2", null], 2, ["Ch"],
    ],
    [
      "a track's first slot leaves its title to the next slot and joins the chapter's track",
      3, "Ch", [1, 2, 4, 3, 5, 6], ["T1", null, null, null, "T2", null], 2, ["Ch", "Ch2"],
    ],
    [
      "an earlier slot moves down to after the chapter's last slot",
      0, "Ch2", [2, 3, 4, 5, 1, 6], ["T1", null, "T2", null, null, null], 4, ["Ch", "Ch2"],
    ],
    ["a chapter no slot has yet tags the slot where it is and joins the order", 5, "New", [1, 2, 3, 4, 5, 6], ["T1", null, null, "T2", null, null], 5, ["Ch", "Ch2", "New"]],
  ] as const)("%s", (_, k, chapter, ids, trackTitles, at, order) => {
    const state = stateOf(board);
    const next = after(state, assignChapter(state, k, chapter));
    expect(slotIds(next)).toEqual(ids);
    expect(next.board.chapterTitles).toEqual(trackTitles);
    expect(next.board.slotChapterTags[at]).toBe(chapter);
    expect(next.board.chapterOrder).toEqual(order);
  });

  it("with an act, tags the slot's act and maps the chapter to it", () => {
    const state = stateOf(board);
    const next = after(state, assignChapter(state, 4, "Ch", "Act 2"));
    expect(next.board.slotActTags[2]).toBe("Act 2");
    expect(next.records.chapterActMap).toEqual({ Ch: "Act 2" });
  });

  it("moves the slot's anchors and sticky notes with it", () => {
    const state = stateOf(
      { ...board, stickyNotes: [{ id: "n", text: "on 5", slotIndex: 4 }] },
      { storyQuestions: [{ id: "sq", text: "", raisedAt: 4, plannerIds: ["b1"] }] },
    );
    const next = after(state, assignChapter(state, 4, "Ch"));
    expect(next.board.stickyNotes[0]).toMatchObject({ slotIndex: 2 });
    expect(next.records.storyQuestions[0]).toMatchObject({ raisedAt: 2 });
  });
});
