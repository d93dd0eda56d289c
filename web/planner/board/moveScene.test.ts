// @vitest-environment node
import type { Board } from "../records/boardRecord";
import { boardStateFromRecord } from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import { moveSceneToBoard } from "./moveScene";
import { after, stateOf } from "./testing/boardFixture";

const active: Partial<Board> = {
  id: "b1",
  slotIds: [-1, 5, -1],
  chapterTitles: ["Act One", null, null],
  titles: ["Opening", "The Duel", "After"],
  notes: [null, "<p>Swords.</p>", null],
  sceneChars: [null, ["Ann", "Bo"], null],
  slotLocations: [null, "Harbour", null],
  slotChapterTags: [null, "Dawn", null],
  slotActTags: [null, "Act 1", null],
  beatDescs: [null, "Guidance", null],
  slotWordCounts: [null, 1500, null],
  slotStacks: [null, [-1, -3], null],
  stackTitles: [null, ["Parry", "Later"], null],
  stackChapterTags: [null, ["Dawn", null], null],
  stickyNotes: [
    { id: "pn-1", text: "Check the blades", slotIndex: 1, stackPos: null, cardUid: "u-x" },
    { id: "pn-2", text: "Elsewhere", slotIndex: 2 },
  ],
};

function project(target: Partial<Board>): PlannerState {
  const other: Board = { id: "b2", name: "Second", slotIds: [], ...target };
  const state = stateOf(active, {
    storyQuestions: [
      { id: "sq-a", text: "Who wins?", type: "central", status: "open", raisedAt: 0, stages: [1], answeredAt: 2, notes: "", plannerIds: ["b1"] },
      { id: "sq-b", text: "Unrelated", type: "central", status: "open", raisedAt: 0, notes: "" },
    ],
    plantPayoffs: [{ id: "pp-a", name: "Sword", type: "object", status: "open", plantedAt: 1, notes: "", plannerIds: ["b1"] }],
  });
  return { ...state, planners: [...state.planners, other] };
}

const targetOf = (state: PlannerState) => boardStateFromRecord(state.planners.find((b) => b.id === "b2")!);

describe("moveSceneToBoard", () => {
  it.each([
    [
      "after the target's Orphan Scenes track",
      { slotIds: [-1, null, -1], chapterTitles: ["Orphan Scenes", null, "Main"], titles: ["o1", null, "m1"] },
      2,
      ["Orphan Scenes", null, null, "Main"],
    ],
    ["at the end, as a new Orphan Scenes track", { slotIds: [-1, -1], chapterTitles: ["Main", null] }, 2, ["Main", null, "Orphan Scenes"]],
  ] as const)("puts the scene %s", (_, target, at, titles) => {
    const state = project(target);
    const next = after(state, moveSceneToBoard(state, 1, "b2"));
    const moved = targetOf(next);
    expect(moved.chapterTitles).toEqual(titles);
    expect(moved.slots[at]?.id).toBe(5);
    expect(moved.slotTitles[at]).toBe("The Duel");
    expect(moved.slotNotes[at]).toBe("<p>Swords.</p>");
    expect(moved.slotChars[at]).toEqual(["Ann", "Bo"]);
    expect(moved.slotLocations[at]).toBe("Harbour");
    expect(moved.slotWordCounts[at]).toBe(1500);
    expect(moved.stackSlots[at]?.map((c) => c?.id)).toEqual([-1, -3]);
    expect(moved.stackTitles[at]).toEqual(["Parry", "Later"]);
    // Chapters, acts and guidance belong to the board the scene left.
    expect(moved.slotChapterTags[at]).toBeNull();
    expect(moved.slotActTags[at]).toBeNull();
    expect(moved.beatDescs[at]).toBeNull();
    expect(moved.stackChapterTags[at]).toEqual([null, null]);
  });

  it("shifts the target's own markers past the new slot", () => {
    const markers = [0, 1, 2].map((position) => ({ id: `m${position}`, label: "Day", color: "#6366f1", position }));
    const state = project({ slotIds: [-1, -1], chapterTitles: ["Orphan Scenes", "Main"], storyMarkers: markers });
    const next = after(state, moveSceneToBoard(state, 1, "b2"));
    expect(targetOf(next).storyMarkers.map((m) => m.position)).toEqual([0, 2, 3]);
  });

  it("clears the slot here, copies its arc items for the target and keeps the originals, sends its sticky notes along", () => {
    const state = project({ slotIds: [-1], chapterTitles: ["Main"] });
    const next = after(state, moveSceneToBoard(state, 1, "b2", undefined, 1234));
    expect(next.board.slots[1]).toBeNull();
    expect(next.board.slotTitles[1]).toBeNull();
    expect(next.board.slotTitles.slice(0, 3)).toEqual(["Opening", null, "After"]);

    const [original, unrelated, copy] = next.records.storyQuestions;
    // The original keeps its other anchors; only the one at the moved slot is cleared.
    expect(original).toMatchObject({ id: "sq-a", plannerIds: ["b1"], raisedAt: 0, stages: [], answeredAt: 2 });
    expect(unrelated.id).toBe("sq-b");
    expect(copy).toMatchObject({ text: "Who wins?", plannerIds: ["b2"], raisedAt: null, stages: [1], answeredAt: null });
    expect(copy.id).toMatch(/^sq-1234-[0-9a-z]{4,}$/);
    expect(next.records.plantPayoffs.map((p) => [p.plannerIds, p.plantedAt])).toEqual([
      [["b1"], null],
      [["b2"], 1],
    ]);

    const notes = targetOf(next).stickyNotes as unknown as { id: string; text: string; slotIndex: number }[];
    expect(notes).toHaveLength(1);
    expect(notes[0]).toMatchObject({ text: "Check the blades", slotIndex: 1, cardUid: null });
    expect(notes[0].id).toMatch(/^sn-1234-/);
  });

  it("shifts the target's own items, leaves a third board's item alone and keeps a stacked anchor's position", () => {
    const state = project({ slotIds: [-1, -1, -1], chapterTitles: ["Orphan Scenes", "Main", null] });
    const withItems = {
      ...state,
      records: {
        ...state.records,
        storyQuestions: [
          { id: "sq-t", text: "Target's", raisedAt: 1, stages: [0, 2], answeredAt: 2, plannerIds: ["b2"] },
          { id: "sq-3", text: "Third's", raisedAt: 1, answeredAt: 1, plannerIds: ["b3"] },
          { id: "sq-s", text: "Stacked", raisedAt: 0, stages: [1], stageStacks: [1], answeredAt: 1, answeredStackIdx: 0, plannerIds: ["b1"] },
        ],
      },
    };
    const next = after(withItems, moveSceneToBoard(withItems, 1, "b2", withItems.board.slots[1]!.uid));
    const byId = (id: string) => next.records.storyQuestions.find((q) => q.id === id)!;
    expect(byId("sq-t")).toMatchObject({ raisedAt: 2, stages: [0, 3], answeredAt: 3 });
    expect(byId("sq-3")).toEqual(withItems.records.storyQuestions[1]);
    expect(byId("sq-s")).toMatchObject({ raisedAt: 0, stages: [], answeredAt: null });
    const copy = next.records.storyQuestions.find((q) => q.text === "Stacked" && q.id !== "sq-s")!;
    expect(copy).toMatchObject({ plannerIds: ["b2"], raisedAt: null, stages: [1], stageStacks: [1], answeredAt: 1, answeredStackIdx: 0 });
  });

  it.each([
    ["a board the project does not have", "b9", 1],
    ["the active board itself", "b1", 1],
    ["a slot past the board", "b2", 7],
  ])("does nothing for %s", (_, target, k) => {
    const state = project({ slotIds: [-1] });
    expect(moveSceneToBoard(state, k, target)).toBeNull();
  });

  it("does nothing when the slot no longer holds the card the question showed", () => {
    const state = project({ slotIds: [-1] });
    expect(moveSceneToBoard(state, 1, "b2", state.board.slots[0]!.uid)).toBeNull();
  });
});
