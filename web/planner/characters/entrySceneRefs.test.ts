// @vitest-environment node
import { describe, expect, it } from "vitest";
import { deleteSlot, insertSlot } from "../board/slotOperations";
import { stackPositionMap } from "../board/indexMap";
import { after, stateOf } from "../board/testing/boardFixture";
import { remapEntryLinks } from "./entrySceneRefs";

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
    const moved = remapEntryLinks(entry, stackPositionMap(4, 2, [1, null]));
    expect([moved.sceneRefs, moved.sceneRefStacks]).toEqual([[2, 0], [1, null]]);
    const still = linked([0], [null]);
    expect(remapEntryLinks(still, stackPositionMap(4, 2, [1, 0]))).toBe(still);
  });
});
