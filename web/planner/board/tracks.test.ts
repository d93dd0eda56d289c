// @vitest-environment node
import { spareSlotFix } from "./spareSlots";
import { orderedTracks, reconcileTrackOrder } from "./trackOrder";
import { chapterGroups, trackSpans } from "./tracks";

describe("chapterGroups", () => {
  it("starts a track at every title and drops the empty leading group", () => {
    expect(chapterGroups(["Track 1", null, null, "Orphan Scenes"], 4, [])).toEqual([
      { chapterIdx: 0, title: "Track 1", slotIndices: [0, 1, 2], isCollapsed: false },
      { chapterIdx: 3, title: "Orphan Scenes", slotIndices: [3], isCollapsed: false },
    ]);
  });

  it("puts slots before the first title into the untitled leading group, collapsed under -1", () => {
    expect(chapterGroups([null, null, null, "Orphan Scenes"], 4, [-1, 3])).toEqual([
      { chapterIdx: null, title: null, slotIndices: [0, 1, 2], isCollapsed: true },
      { chapterIdx: 3, title: "Orphan Scenes", slotIndices: [3], isCollapsed: true },
    ]);
  });

  it("works over the display length, not the stored titles", () => {
    expect(trackSpans([], 3)).toEqual([{ chapterIdx: null, title: null, slotIndices: [0, 1, 2] }]);
    expect(trackSpans(["A", null, "B"], 2)).toEqual([{ chapterIdx: 0, title: "A", slotIndices: [0, 1] }]);
    expect(trackSpans([], 0)).toEqual([]);
  });
});

describe("track order", () => {
  const groups = trackSpans([null, "A", "B", "Orphan Scenes", "C"], 5);

  it("drops titles that are gone and appends new ones, keeping the list when nothing changed", () => {
    expect(reconcileTrackOrder(["C", "Gone", "A"], groups)).toEqual(["C", "A", "B"]);
    const settled = ["B", "C", "A"];
    expect(reconcileTrackOrder(settled, groups)).toBe(settled);
  });

  it("moves a renamed track's title to the end", () => {
    const renamed = trackSpans([null, "A", "B2", "Orphan Scenes", "C"], 5);
    expect(reconcileTrackOrder(["B", "A", "C"], renamed)).toEqual(["A", "C", "B2"]);
  });

  it("draws the leading group and Orphan Scenes first, then the order, then tracks it lacks", () => {
    const titles = (list: readonly { title: string | null }[]) => list.map((g) => g.title);
    expect(titles(orderedTracks(groups, []))).toEqual([null, "A", "B", "Orphan Scenes", "C"]);
    expect(titles(orderedTracks(groups, ["C", "A"]))).toEqual([null, "Orphan Scenes", "C", "A", "B"]);
  });

  it("draws each of two tracks with the same title once", () => {
    const twins = trackSpans(["Act", null, "B", "Act"], 4);
    const order = reconcileTrackOrder([], twins);
    expect(order).toEqual(["Act", "B"]);
    const drawn = orderedTracks(twins, ["B", "Act", "Act"]);
    expect(drawn.map((g) => g.chapterIdx)).toEqual([2, 0, 3]);
  });
});

describe("spare-slot rule", () => {
  const context = { hydrated: true, dragging: false };
  const card = { id: 1 };

  it.each([
    ["a full leading group gains a slot at its end", [card, card, null], [null, null, "T"], { insertAt: [2] }],
    ["a full titled track gains a slot at its end", [card, card, null], ["T", null, "U"], { insertAt: [2] }],
    ["a full Orphan Scenes track is extended at its end", [null, card], ["T", "Orphan Scenes"], { insertAt: [2] }],
    ["a board with a free slot everywhere needs nothing", [null, card, null], ["T", null, "U"], null],
  ])("%s", (_label, slots, titles, expected) => {
    expect(spareSlotFix(slots, trackSpans(titles, slots.length), context)).toEqual(expected);
  });

  it("gives every full track its slot in one fix, the leading group included", () => {
    const slots = [card, card, card];
    expect(spareSlotFix(slots, trackSpans([null, "T", "U"], 3), context)).toEqual({ insertAt: [1, 2, 3] });
    expect(spareSlotFix(slots, trackSpans(["T", "U", null], 3), context)).toEqual({ insertAt: [1, 3] });
  });

  it("fixes nothing while dragging or before the page is hydrated", () => {
    const groups = trackSpans(["T"], 1);
    expect(spareSlotFix([card], groups, { hydrated: true, dragging: true })).toBeNull();
    expect(spareSlotFix([card], groups, { hydrated: false, dragging: false })).toBeNull();
  });
});
