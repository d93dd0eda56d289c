import { laneLayout, slotsWithin, type LanePieces, type LaneSlot } from "./laneLayout";

const slots = (count: number, extra: (i: number) => Partial<LaneSlot> = () => ({})): LaneSlot[] =>
  Array.from({ length: count }, (_, i) => ({ slot: i, position: i, key: `u${i}`, markers: 0, inlineStack: null, ...extra(i) }));
const lane = (pieces: Partial<LanePieces>) =>
  laneLayout({ slots: slots(3), markersAfter: 0, markerDrag: false, cardDrag: null, addTile: true, ...pieces });

describe("lane layout", () => {
  it.each([
    ["cards and the add tile", {}, [0, 208, 416], 624, 824],
    ["two markers before the second slot", { slots: slots(3, (i) => ({ markers: i === 1 ? 2 : 0 })) }, [0, 208, 488], 696, 896],
    ["a marker being dragged: a drop place before each slot and after the last", { markerDrag: true }, [0, 224, 448], 672, 888],
    ["a card from outside being dragged: a drop target before each slot", { cardDrag: { fromSlot: null, activeGap: null } }, [0, 238, 476], 714, 914],
    ["slot 1 being dragged: spacers before slots 1 and 2", { cardDrag: { fromSlot: 1, activeGap: null } }, [0, 238, 460], 682, 882],
    ["the gap before slot 2 open under the card", { cardDrag: { fromSlot: null, activeGap: 2 } }, [0, 238, 476], 892, 1092],
    ["the gap beside the dragged slot never opens", { cardDrag: { fromSlot: 1, activeGap: 2 } }, [0, 238, 460], 682, 882],
    ["a stack of two open inline after the first slot", { slots: slots(3, (i) => ({ inlineStack: i === 0 ? 2 : null })) }, [0, 636, 844], 1052, 1252],
    ["markers after the last slot, no add tile", { markersAfter: 1, addTile: false }, [0, 208, 416], 624, 652],
    ["no slots and no add tile", { slots: [], addTile: false }, [], 0, 0],
  ] as const)("%s", (_, pieces, starts, tailStart, width) => {
    const layout = lane(pieces as Partial<LanePieces>);
    expect(layout.starts).toEqual(starts);
    expect(layout.tailStart).toBe(tailStart);
    expect(layout.width).toBe(width);
  });

  it.each([
    ["the first pixel", 0, 1, 0, 1],
    ["the gap after the first card belongs to it", 200, 208, 0, 1],
    ["across a boundary", 207, 209, 0, 2],
    ["the last slot", 600, 700, 2, 3],
    ["past the slots", 1000, 2000, 3, 3],
    ["before the lane", -500, -10, 0, 0],
  ])("slots within a span: %s", (_, from, to, first, end) => {
    expect(slotsWithin(lane({}), from, to)).toEqual({ first, end });
  });
});
