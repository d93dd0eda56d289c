import { laneLayout, type LaneSlot } from "../board/laneLayout";
import { anchorShift } from "./laneAnchor";

const slots = (count: number, extra: (i: number) => Partial<LaneSlot> = () => ({})): LaneSlot[] =>
  Array.from({ length: count }, (_, i) => ({ slot: i, position: i, key: `u${i}`, markers: 0, inlineStack: null, ...extra(i) }));
const layoutOf = (list: LaneSlot[]) => laneLayout({ slots: list, markersAfter: 0, markerDrag: false, cardDrag: null, addTile: true });

describe("the card the sideways scroll stays on", () => {
  const before = layoutOf(slots(5));

  it.each([
    ["a slot inserted before it", layoutOf([{ ...slots(1)[0], key: "new" }, ...slots(5)]), 208],
    ["a slot before it deleted", layoutOf(slots(5).filter((s) => s.key !== "u1")), -208],
    ["a slot after it deleted", layoutOf(slots(5).filter((s) => s.key !== "u4")), 0],
    ["a marker put before it", layoutOf(slots(5, (i) => ({ markers: i === 0 ? 1 : 0 }))), 36],
    ["the card itself deleted: the next one is kept in place", layoutOf(slots(5).filter((s) => s.key !== "u2")), -208],
    ["every card gone", layoutOf([]), null],
  ])("%s", (_, after, shift) => {
    // The screen's left edge 50 px into the third card.
    expect(anchorShift(before, after, 2 * 208 + 50)).toBe(shift);
  });
});
