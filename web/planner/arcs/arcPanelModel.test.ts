// @vitest-environment node
import { readAnchors } from "../records/arcAnchors";
import {
  characterSplit,
  openBadgeCount,
  passesFilters,
  statusGroups,
  stepChips,
  takenStepKeys,
  toggledBoards,
  withoutChip,
  withStepAt,
} from "./arcPanelModel";
import type { StoryQuestion } from "../records/arcRecords";

const q = (id: string, fields: Partial<StoryQuestion> = {}): StoryQuestion => ({ id, text: id, type: "central", status: "open", notes: "", ...fields });

describe("the Boards chips", () => {
  const boards = ["b1", "b2", "b3"];
  it.each([
    ["turning one board off an item of every board keeps the others", undefined, "b1", ["b2", "b3"]],
    ["an empty list counts as every board", [], "b2", ["b1", "b3"]],
    ["turning off the last stored board stores every board", ["b2"], "b2", boards],
    ["turning a board on adds it", ["b1"], "b3", ["b1", "b3"]],
  ])("%s", (_label, plannerIds, clicked, expected) => {
    expect(toggledBoards(q("x", { plannerIds }), clicked, boards)).toEqual(expected);
  });
});

describe("filters", () => {
  it.each([
    [{ type: "all", status: "all", chars: [] }, ["a", "b", "c"]],
    [{ type: "theme", status: "all", chars: [] }, ["b"]],
    [{ type: "all", status: "dropped", chars: [] }, ["c"]],
    [{ type: "all", status: "all", chars: ["Ann", "Cy"] }, ["a", "c"]],
  ])("%j shows %j", (filters, expected) => {
    const items = [
      q("a", { charNames: ["Ann"] }),
      q("b", { type: "theme", charNames: ["Bo"] }),
      q("c", { status: "dropped", charNames: ["Cy", "Bo"] }),
    ];
    expect(items.filter((item) => passesFilters(item, filters)).map((item) => item.id)).toEqual(expected);
  });
});

describe("groups", () => {
  it("puts each status in its group, unknown statuses with the open ones, empty groups left out", () => {
    const groups = statusGroups([q("a", { status: "answered" }), q("b", { status: "someday" }), q("c"), q("d", { status: "paid-off" })]);
    expect(groups.map((g) => [g.key, g.items.map((i) => i.id)])).toEqual([
      ["open", ["b", "c"]],
      ["closed", ["a", "d"]],
    ]);
  });

  it("splits character items by character in order of first appearance, Unassigned where it first appears", () => {
    const split = characterSplit([
      q("plain"),
      q("c1", { type: "character", charNames: ["Mara"] }),
      q("c2", { type: "character", charNames: [] }),
      q("c3", { type: "character", charNames: ["Ben", "Mara"] }),
    ]);
    expect(split.others.map((i) => i.id)).toEqual(["plain"]);
    expect(split.byCharacter.map((g) => [g.name, g.items.map((i) => i.id)])).toEqual([
      ["Mara", ["c1", "c3"]],
      ["Unassigned", ["c2"]],
      ["Ben", ["c3"]],
    ]);
  });

  it("counts open items of the whole list, or of the shown list for knowledge", () => {
    const all = [q("a"), q("b", { status: "answered" }), q("c", { status: "weird" })];
    expect(openBadgeCount("sq", all, [all[0]])).toBe(2);
    expect(openBadgeCount("kn", all, [all[0]])).toBe(1);
  });
});

describe("middle-step chips", () => {
  const item = q("x", { raisedAt: 1, stackIdx: null, answeredAt: 6, stages: [5, 2, 5], stageStacks: [0, null, null], stageCardUids: ["u5s", "u2", null] });
  const anchors = readAnchors("sq", item);

  it("sorts by slot, primary before stack cards, and removes the chip's own entry from every list", () => {
    const chips = stepChips(anchors);
    expect(chips.map((c) => [c.slot, c.stack, c.index])).toEqual([
      [2, null, 1],
      [5, null, 2],
      [5, 0, 0],
    ]);
    const after = withoutChip(anchors, chips[2]);
    expect([after.steps, after.stepStacks, after.stepUids]).toEqual([[2, 5], [null, null], ["u2", null]]);
  });

  it("takes a step's place from its card when its uid is on the board", () => {
    const positions = new Map([["u2", { slotIdx: 8, stackIdx: 1 }]]);
    expect(stepChips(anchors, positions).map((c) => [c.slot, c.stack])).toEqual([
      [5, null],
      [5, 0],
      [8, 1],
    ]);
  });

  it("offers no place of a step, the start or the end, and ignores a second step at one place", () => {
    expect(takenStepKeys(anchors).sort()).toEqual(["1", "2", "5", "5.0", "6"]);
    expect(withStepAt(anchors, { slot: 5, stack: 0 }, "other")).toBe(anchors);
    expect(withStepAt(anchors, { slot: 5, stack: 1 }, "u5t").steps).toEqual([5, 2, 5, 5]);
  });
});
