// @vitest-environment node
import { after, slotIds, stateOf } from "../board/testing/boardFixture";
import { blankSceneCard } from "../board/slotOperations";
import { boardStateFromRecord } from "../records/boardSchema";
import { cardCache } from "../store/cardCache";
import { blankSceneCardId } from "../records/cardIdentity";
import { resolvePlacedCard } from "../records/placedCards";
import { storyStructures } from "./storyStructures";
import { beatOverride, type StoryTemplate } from "./storyTemplate";
import { appendTemplateTrack, insertTemplate, templateBoard, templateInsertRange } from "./templateOperations";

const template: StoryTemplate = {
  category: "structure",
  name: "Arc",
  slots: 3,
  beats: ["B1", "B2", "B3"],
  beatDescriptions: ["d1", "d2", "d3"],
  actMarkers: [1, 2],
  actLabels: ["One", "Two", "Three"],
  guideWave: [0, 0.5, 1],
  beatSpeed: ["Acceleration", "Static", "Deceleration"],
};
const overrides = [{ t: 5, s: "Acceleration" }, { t: 3, s: "Static" }, { s: "Deceleration" }];

const uids = (cards: readonly ({ uid: string } | null)[]) => cards.flatMap((c) => (c ? [c.uid] : []));

describe("beatOverride", () => {
  it.each([
    ["top of the wave", [0.15], undefined, { t: 5 }],
    ["middle of the wave", [0.6], ["Static"], { t: 3, s: "Static" }],
    ["low on the wave, with a speed", [0.61], ["Deceleration"], { s: "Deceleration" }],
    ["low on the wave, no speed", [0.9], undefined, null],
    ["no wave, no speed", undefined, undefined, null],
  ] as const)("%s", (_, guideWave, beatSpeed, expected) => {
    const one: StoryTemplate = { ...template, slots: 1, beats: ["B"], guideWave, beatSpeed };
    expect(beatOverride(one, 0)).toEqual(expected);
  });
});

// Track 1: slots 0-2 (a card at 0, empty 1 and 2), Track 2: slots 3-4 (cards).
const board = {
  slotIds: [1, null, null, 4, 5],
  chapterTitles: ["Track 1", null, null, "Track 2", null],
  titles: ["a", null, null, "d", "e"],
  notes: [null, "kept note", null, null, null],
};

describe("insertTemplate", () => {
  it.each([
    [
      "empty slots take beats, the rest are inserted at the track end",
      board, 1, 3,
      [1, -1, -1, -1, 4, 5],
      ["a", "B1", "B2", "B3", "d", "e"],
      ["Track 1", null, null, null, "Track 2", null],
    ],
    [
      "a filled start slot keeps its scene after the beats, and the track its title",
      board, 0, 3,
      [-1, -1, -1, 1, null, null, 4, 5],
      ["B1", "B2", "B3", "a", null, null, "d", "e"],
      ["Track 1", null, null, null, null, null, "Track 2", null],
    ],
    [
      "a filled track keeps every scene",
      board, 3, 5,
      [1, null, null, -1, -1, -1, 4, 5],
      ["a", null, null, "B1", "B2", "B3", "d", "e"],
      ["Track 1", null, null, "Track 2", null, null, null, null],
    ],
    [
      "a slot with only a title is a scene too",
      { ...board, titles: ["a", null, "titled", "d", "e"] }, 1, 3,
      [1, -1, -1, -1, null, 4, 5],
      ["a", "B1", "B2", "B3", "titled", "d", "e"],
      ["Track 1", null, null, null, null, "Track 2", null],
    ],
  ] as const)("%s", (_, fixture, start, trackEnd, ids, titles, trackTitles) => {
    const state = stateOf(fixture);
    const next = after(state, insertTemplate(state, template, start, trackEnd));
    expect(slotIds(next)).toEqual(ids);
    expect(next.board.slotTitles).toEqual(titles);
    expect(next.board.chapterTitles).toEqual(trackTitles);
    const first = titles.indexOf("B1");
    expect(next.board.slotSynopses.slice(first, first + 3)).toEqual(["d1", "d2", "d3"]);
    expect(next.board.slotSwt.slice(first, first + 3)).toEqual(overrides);
  });

  it("keeps the other fields of a slot it writes a beat into", () => {
    const state = stateOf(board);
    const next = after(state, insertTemplate(state, template, 1, 3));
    expect(next.board.slotNotes[1]).toBe("kept note");
  });

  it("gives every beat its own card and leaves the cached blank card as it was", () => {
    const cached = structuredClone(blankSceneCard());
    const state = stateOf(board);
    const next = after(state, insertTemplate(state, template, 1, 3));
    const beats = next.board.slots.slice(1, 4);
    expect(new Set(uids(beats)).size).toBe(3);
    const shown = resolvePlacedCard(beats[0], (id) => cardCache.get(id), next.board.slotSwt[1]);
    expect(shown).toMatchObject({ powerSuspense: 5, pacingDelta: "Acceleration" });
    expect(cardCache.get(blankSceneCardId)).toEqual(cached);
  });
});

describe("templateInsertRange", () => {
  it.each([
    ["the active track's first empty slot", 0, null, { start: 1, trackEnd: 3 }],
    ["the remembered start inside the active track", 0, 2, { start: 2, trackEnd: 3 }],
    ["a remembered start outside it is ignored", 0, 4, { start: 1, trackEnd: 3 }],
    ["no active track: the last titled track, its first slot when none is empty", null, null, { start: 3, trackEnd: 5 }],
  ] as const)("%s", (_, activeTrackIdx, templateStartSlot, range) => {
    expect(templateInsertRange(stateOf(board, {}, { activeTrackIdx, templateStartSlot }))).toEqual(range);
  });

  it("skips the Orphan Scenes track", () => {
    const state = stateOf({ slotIds: [1, null, 3], chapterTitles: ["Main", null, "Orphan Scenes"] });
    expect(templateInsertRange(state)).toEqual({ start: 1, trackEnd: 2 });
  });
});

describe("appendTemplateTrack", () => {
  it.each([
    ["a titled board", board, 5, [[0, "Track 1"], [3, "Track 2"], [5, "Arc"]]],
    ["a board without titles (twelve slots): slot 0 becomes Track 1", { slotIds: [1, 2] }, 12, [[0, "Track 1"], [12, "Arc"]]],
  ] as const)("%s", (_, fixture, at, starts) => {
    const state = stateOf(fixture);
    const next = after(state, appendTemplateTrack(state, template));
    expect(next.board.chapterTitles.flatMap((t, i) => (t === null ? [] : [[i, t]]))).toEqual(starts);
    expect(slotIds(next).slice(at)).toEqual([-1, -1, -1]);
    expect(next.board.slotTitles.slice(at)).toEqual(["B1", "B2", "B3"]);
    expect(next.board.slotSynopses.slice(at)).toEqual(["d1", "d2", "d3"]);
    expect(next.board.slotSwt.slice(at)).toEqual(overrides);
    expect(next.board.slotSwt.slice(0, at).every((swt) => swt === null)).toBe(true);
    expect(next.activeTrackIdx).toBe(starts.length - 1);
  });
});

describe("templateBoard", () => {
  it("is the template's beats as blank cards with its acts, wave and overrides, and no tracks", () => {
    const record = templateBoard(template);
    const shown = boardStateFromRecord(record);
    expect(record.name).toBe("Arc");
    expect(record.guideCurve).toEqual([0, 0.5, 1]);
    expect(shown.slots).toHaveLength(12);
    expect(slotIds({ board: shown })).toEqual([-1, -1, -1, ...Array(9).fill(null)]);
    expect(shown.slotTitles.slice(0, 3)).toEqual(["B1", "B2", "B3"]);
    expect(shown.slotSynopses.slice(0, 3)).toEqual(["d1", "d2", "d3"]);
    expect(shown.slotSwt.slice(0, 4)).toEqual([...overrides, null]);
    expect(shown.actMarkers).toEqual([1, 2]);
    expect(shown.actLabels).toEqual(["One", "Two", "Three"]);
    expect(shown.chapterTitles.every((t) => t === null)).toBe(true);
    expect(new Set(uids(shown.slots)).size).toBe(3);
  });

  it("makes the Three-Act Structure twelve beats from Opening Image to Resolution, acts at 4 and 8, Tension 5 where the wave is 0", () => {
    const threeAct = storyStructures.find((s) => s.name === "Three-Act Structure")!;
    const shown = boardStateFromRecord(templateBoard(threeAct));
    expect(shown.slotTitles[0]).toBe("Opening Image");
    expect(shown.slotTitles[11]).toBe("Resolution");
    expect(shown.actMarkers).toEqual([4, 8]);
    threeAct.guideWave!.forEach((wave, n) => expect(shown.slotSwt[n]?.t === 5).toBe(wave === 0));
  });
});

describe("storyStructures", () => {
  it("holds sixteen structures whose per-beat lists have one entry per beat", () => {
    expect(storyStructures).toHaveLength(16);
    for (const s of storyStructures) {
      expect([s.name, s.beats.length, s.guideWave?.length, s.beatSpeed?.length]).toEqual([s.name, s.slots, s.slots, s.slots]);
    }
  });
});
