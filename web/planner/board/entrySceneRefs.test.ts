// @vitest-environment node
import { describe, expect, it } from "vitest";
import { deleteSlot, insertSlot } from "./slotOperations";
import { stackPositionMap } from "./indexMap";
import { after, stateOf } from "./testing/boardFixture";
import { remapEntryLinks, withBoardOnNewEntries } from "./entrySceneRefs";
import { addSceneRef } from "../characters/profileEdits";

const linked = (sceneRefs: number[], sceneRefStacks: (number | null)[]) => ({ id: "e", text: "t", sceneRefs, sceneRefStacks });

function project() {
  return stateOf(
    { slotIds: [1, 2, 3, 4], titles: ["One", "Two", "Three", "Four"] },
    {
      charProfiles: { Ann: [{ ...linked([2], [null]), type: "fear" }] },
      charFacts: JSON.parse('{"constructor": [{"id": "f", "text": "t", "category": "habits", "sceneRefs": [1, 3], "sceneRefStacks": [null, null]}]}'),
      charBackstory: { Bo: [{ ...linked([0], [null]), category: "family" }] },
      locProfiles: { Mill: { notes: "", photo: null, entries: [{ ...linked([3], [null]), field: "power" }] } },
    },
  );
}

describe("scene links of entries", () => {
  it("follow their scenes when a scene is inserted before them", () => {
    const next = after(project(), insertSlot(project(), 1));
    const { records } = next;
    expect((records.charProfiles.Ann as { sceneRefs: number[] }[])[0].sceneRefs).toEqual([3]);
    expect((Object.getOwnPropertyDescriptor(records.charFacts, "constructor")!.value as { sceneRefs: number[] }[])[0].sceneRefs).toEqual([2, 4]);
    expect((records.charBackstory.Bo as { sceneRefs: number[] }[])[0].sceneRefs).toEqual([0]);
    expect((records.locProfiles.Mill as { entries: { sceneRefs: number[] }[] }).entries[0].sceneRefs).toEqual([4]);
  });

  it("lose a link whose scene is deleted, and keep the others", () => {
    const next = after(project(), deleteSlot(project(), 1));
    const fact = (Object.getOwnPropertyDescriptor(next.records.charFacts, "constructor")!.value as { sceneRefs: number[]; sceneRefStacks: unknown[] }[])[0];
    expect([fact.sceneRefs, fact.sceneRefStacks]).toEqual([[2], [null]]);
    expect((next.records.charProfiles.Ann as { sceneRefs: number[] }[])[0].sceneRefs).toEqual([1]);
  });

  it("follow a stacked card moved within its stack; an untouched entry stays the same object", () => {
    const entry = linked([2, 2, 0], [0, 1, null]);
    const moved = remapEntryLinks(entry, stackPositionMap(4, 2, [1, null]), onB1);
    expect([moved.sceneRefs, moved.sceneRefStacks]).toEqual([[2, 0], [1, null]]);
    const still = linked([0], [null]);
    expect(remapEntryLinks(still, stackPositionMap(4, 2, [1, 0]), onB1)).toBe(still);
  });
});

const onB1 = { boardId: "b1", unnamed: true };

describe("scene links that name their board", () => {
  /** Ann's fear linked to slot 2 of the board given, or (null) stored without a board. */
  const linkedOn = (boardId: string | null) =>
    stateOf(
      { slotIds: [1, 2, 3, 4] },
      { charProfiles: { Ann: [{ id: "e", text: "t", type: "fear", ...addSceneRef({ id: "e", text: "t" }, 2, null, boardId) }] } },
    );
  const annLink = (state: ReturnType<typeof linkedOn>) => (state.records.charProfiles.Ann as { sceneRefs: number[]; sceneRefBoards?: unknown[] }[])[0];

  it.each([
    ["a link to the board being edited moves with its scene", "b1", [3]],
    ["a link to another board stays where it points", "b2", [2]],
    ["a link stored without a board moves as it always did", null, [3]],
  ])("%s", (_name, boardId, refs) => {
    const state = linkedOn(boardId);
    expect(annLink(after(state, insertSlot(state, 0))).sceneRefs).toEqual(refs);
  });

  it("a deleted scene on another board takes no link of this one", () => {
    const state = linkedOn("b2");
    expect(annLink(after(state, deleteSlot(state, 2))).sceneRefs).toEqual([2]);
  });

  it("a new link names the board and keeps the boards of the links before it", () => {
    const first = addSceneRef({ id: "e", text: "t", sceneRefs: [0], sceneRefStacks: [null] }, 3, 1, "b2");
    expect(first).toEqual({ sceneRefs: [0, 3], sceneRefStacks: [null, 1], sceneRefBoards: [null, "b2"] });
  });

  it("an entry made from a scene names the board shown; entries there before are left as they are", () => {
    const old = { id: "old", text: "o", category: "habits", sceneRefs: [1] };
    const made = { id: "new", text: "n", category: "habits", sceneRefs: [2] };
    expect(withBoardOnNewEntries([old], [old, made], "b1")).toEqual([old, { ...made, sceneRefBoards: ["b1"] }]);
  });
});
