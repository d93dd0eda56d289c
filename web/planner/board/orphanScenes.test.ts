// @vitest-environment node
import { addOrphanScene, ensureOrphanScenes } from "./orphanScenes";
import type { OrphanSceneRequest } from "./orphanSceneRequest";
import { after, slotIds, stateOf } from "./testing/boardFixture";

const request = (extra: Partial<OrphanSceneRequest> = {}): OrphanSceneRequest => ({
  name: "Clash at dawn",
  premise: "Ann meets Bo.\n\n\nThey fight.",
  chars: ["Ann", "Bo"],
  ...extra,
});

describe("addOrphanScene", () => {
  it.each([
    ["mirror, no colour", { linkType: "mirror" }, "#8b5cf6", "[CMM — mirror]"],
    ["clash", { linkType: "clash" }, "#ef4444", "[CMM — clash]"],
    ["no link type", {}, "#6366f1", "[CMM — scene]"],
    ["a colour and a tag of its own", { linkType: "trigger", color: "#123abc", noteTag: "[Location]" }, "#123abc", "[Location]"],
    ["a colour that is not a colour", { linkType: "complement", color: "red;x" }, "#22c55e", "[CMM — complement]"],
  ] as const)("%s", (_, extra, color, tag) => {
    const state = stateOf({ slotIds: [1, null], chapterTitles: ["Main", "Orphan Scenes"] });
    const { change, slot } = addOrphanScene(state, request(extra));
    const next = after(state, change);
    expect(slot).toBe(1);
    expect(next.board.sceneColors[1]).toBe(color);
    expect(next.board.slotNotes[1]).toBe(`Ann meets Bo.\n\n\nThey fight.\n\n${tag}`);
    expect(next.board.beatDescs[1]).toBe("Ann meets Bo. They fight.");
    expect(next.board.slotTitles[1]).toBe("Clash at dawn");
    expect(next.board.slotChars[1]).toEqual(["Ann", "Bo"]);
    expect(next.board.statuses[1]).toBe("draft1");
    expect(next.board.slots[1]?.id).toBe(-1);
  });

  it.each([
    ["the track's first empty slot", { slotIds: [1, 2, null], chapterTitles: ["Main", "Orphan Scenes", null] }, 2, [1, 2, -1]],
    ["a new slot at the track's end", { slotIds: [1, 2, 3], chapterTitles: ["Orphan Scenes", null, "Main"] }, 2, [1, 2, -1, 3]],
    ["a new track at 0 when other tracks have titles", { slotIds: [1, 2], chapterTitles: ["Main", null] }, 0, [-1, 1, 2]],
  ] as const)("places the scene in %s", (_, board, at, ids) => {
    const state = stateOf(board, { storyQuestions: [{ id: "sq", text: "", raisedAt: 1 }] });
    const { change, slot } = addOrphanScene(state, request({ date: "2024-05-01" }));
    const next = after(state, change);
    expect(slot).toBe(at);
    expect(slotIds(next)).toEqual(ids);
    expect(next.board.chapterTitles).toContain("Orphan Scenes");
    expect(next.board.slotDateValues[at]).toBe("2024-05-01");
    // The arc anchor follows its scene.
    expect(next.records.storyQuestions[0].raisedAt).toBe(next.board.slots.findIndex((c) => c?.id === 2));
  });

  it("cuts the guidance text to 200 characters", () => {
    const state = stateOf({ slotIds: [null], chapterTitles: ["Orphan Scenes"] });
    const next = after(state, addOrphanScene(state, request({ premise: "x".repeat(300) })).change);
    expect(next.board.beatDescs[0]).toHaveLength(200);
  });
});

describe("ensureOrphanScenes", () => {
  it.each([
    ["inserts a titled slot at 0 on a board with tracks", { slotIds: [1, 2], chapterTitles: ["Main", null] }, [null, 1, 2], 0],
    ["adds a slot at the end of the existing track", { slotIds: [1, 2, 3], chapterTitles: ["Orphan Scenes", "Main", null] }, [1, null, 2, 3], 0],
  ] as const)("%s", (_, board, ids, titled) => {
    const state = stateOf(board);
    const next = after(state, ensureOrphanScenes(state, false));
    expect(slotIds(next)).toEqual(ids);
    expect(next.board.chapterTitles[titled]).toBe("Orphan Scenes");
  });

  it("holds the blank scene card when asked", () => {
    const state = stateOf({ slotIds: [1], chapterTitles: ["Orphan Scenes"] });
    expect(slotIds(after(state, ensureOrphanScenes(state)))).toEqual([1, -1]);
  });
});
