// @vitest-environment node
import type { Board } from "../records/boardRecord";
import { boardRecordFromState, normaliseBoard } from "../records/boardSchema";
import { hamlet } from "../templates/data/hamlet";
import { projectStarters } from "../templates/projectStarters";
import { starterProject } from "../templates/starterProject";
import { editingRoom, storyOf, storySlotCount } from "./storySlots";
import { trackSpans } from "./tracks";
import { slotIds, stateOf, withSpareSlots } from "./testing/boardFixture";

type State = ReturnType<typeof stateOf>;

/** The active board of a state as the stored record it writes. */
const recordOf = (state: State) => boardRecordFromState(state.planners[0], state.board);

describe("the board as the writer's story", () => {
  const opened = (board: Board, records = {}) => withSpareSlots(stateOf(normaliseBoard(board), records));

  it.each([
    ["Hamlet's play, one full track", hamlet.planners[0], 20],
    ["a trilogy's book, full track and its orphan scene", starterProject(projectStarters.find((s) => s.id === "trilogy")!).boards[0], 13],
    ["a new project's empty track and its orphan scene", { id: "b1", name: "Board", slotIds: [null, null, null, -1], chapterTitles: ["Track 1", null, null, "Orphan Scenes"] }, 4],
  ])("%s: the spare slots are editing room, and the story is the board as opened", (_name, board, count) => {
    const state = opened(board as Board);
    const story = storyOf(state);
    expect(story.board.slots).toHaveLength(count);
    expect(recordOf(story)).toEqual(recordOf(stateOf(normaliseBoard(board as Board))));
  });

  it("gives the board shown its spare slots first, so the rule has something to take", () => {
    const trilogy = opened(starterProject(projectStarters.find((s) => s.id === "trilogy")!).boards[0]);
    expect(trilogy.board.slots).toHaveLength(15);
    expect(editingRoom(trilogy.board)).toEqual([12, 14]);
    // The Tracks menu counts a track's scenes the same way.
    const tracks = trackSpans(trilogy.board.chapterTitles, trilogy.board.slots.length);
    expect(tracks.map((track) => storySlotCount(trilogy, track.slotIndices))).toEqual([12, 1]);
  });

  it("keeps an empty slot the writer filled in, or that something names", () => {
    const full = { id: "b1", name: "Board", slotIds: [1, 2], chapterTitles: ["Track 1", null] } as Board;
    const state = opened(full);
    expect(slotIds(state)).toEqual([1, 2, null]);
    const titled = { ...state, board: { ...state.board, slotTitles: [null, null, "Still to come"] } };
    const noted = { ...state, board: { ...state.board, stickyNotes: [{ id: "n", text: "here", slotIndex: 2 }] } };
    const linked = { ...state, records: { ...state.records, charProfiles: { Ann: [{ id: "e", text: "t", type: "fear", sceneRefs: [2], sceneRefBoards: ["b1"] }] } } };
    for (const kept of [titled, noted, linked]) expect(storyOf(kept as State).board.slots).toHaveLength(3);
    expect(storyOf(state).board.slots).toHaveLength(2);
  });

  it("takes the editing room out of the middle of the board with everything that names later slots", () => {
    const trilogy = opened(starterProject(projectStarters.find((s) => s.id === "trilogy")!).boards[0]);
    const question = { id: "q", text: "?", raisedAt: 13, stages: [], plannerIds: [trilogy.activeId] };
    const state = { ...trilogy, board: { ...trilogy.board, actMarkers: [4, 8, 13] }, records: { ...trilogy.records, storyQuestions: [question] } };
    const story = storyOf(state as State);
    expect(story.board.chapterTitles[12]).toBe("Orphan Scenes");
    expect(story.board.actMarkers).toEqual([4, 8, 12]);
    expect(story.records.storyQuestions[0]).toMatchObject({ raisedAt: 12 });
  });

  it("reads a board without track titles as its slots up to the last one that holds anything", () => {
    const state = stateOf({ id: "b1", name: "Board", slotIds: [1, null, 3], actMarkers: [] });
    expect(state.board.slots).toHaveLength(12);
    expect(slotIds(storyOf(state))).toEqual([1, null, 3]);
  });

  it("takes the spare slots of the other boards out of their records, and leaves a board without any as it is", () => {
    const trilogy = starterProject(projectStarters.find((s) => s.id === "trilogy")!).boards.map(normaliseBoard);
    // The first book was shown and left: its record is the one the autosave built, spare slots and all.
    const left = recordOf(withSpareSlots(stateOf(trilogy[0])));
    const state = { ...stateOf(trilogy[1]), planners: [left, ...trilogy.slice(1)] };
    const story = storyOf(state);
    expect(story.planners[0]).toEqual(recordOf(stateOf(trilogy[0])));
    expect(story.planners[2]).toBe(trilogy[2]);
  });
});
