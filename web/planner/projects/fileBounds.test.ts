// @vitest-environment node
import { boardsOverBounds, maxBoards, maxNesting, maxProjectCards, maxSlotsPerBoard, maxStackedCards, nestsDeeperThan } from "./fileBounds";

/** Lists inside one another, `depth` levels in all. */
function nested(depth: number): unknown {
  let value: unknown[] = [];
  for (let level = 1; level < depth; level++) value = [value];
  return value;
}

describe("the nesting bound", () => {
  it.each([
    ["a plain value", "text", false],
    ["lists exactly at the bound", nested(maxNesting), false],
    ["lists one level past it", nested(maxNesting + 1), true],
    ["an object past it inside a list", [{ a: { b: nested(maxNesting - 2) } }], true],
    ["a hundred thousand levels", nested(100_000), true],
  ])("%s", (_name, value, deeper) => {
    expect(nestsDeeperThan(value, maxNesting)).toBe(deeper);
  });
});

describe("the size bounds", () => {
  const nulls = (n: number) => Array.from({ length: n }, () => null);
  const board = (fields: Record<string, unknown>) => ({ id: "b", name: "B", slotIds: [null], ...fields });
  // Boards of as many slots as the project may hold in all.
  const fullBoards = () => {
    const count = maxProjectCards / maxSlotsPerBoard;
    return Array.from({ length: count }, () => board({ slotIds: nulls(maxSlotsPerBoard) }));
  };

  it.each([
    ["boards at the bound", Array.from({ length: maxBoards }, () => board({})), null],
    ["one board too many", Array.from({ length: maxBoards + 1 }, () => board({})), /more than 500 boards/],
    ["slots at the bound", [board({ slotIds: nulls(maxSlotsPerBoard) })], null],
    ["one slot too many", [board({ slotIds: nulls(maxSlotsPerBoard + 1) })], /slotIds a board of more than 20,000 slots/],
    ["a per-slot list longer than the slot bound", [board({ notes: nulls(maxSlotsPerBoard + 1) })], /notes/],
    ["a stack at the bound", [board({ slotStacks: [nulls(maxStackedCards)] })], null],
    ["a stack one card too long", [board({ slotStacks: [nulls(maxStackedCards + 1)] })], /slotStacks a slot with more than 500 stacked cards/],
    ["a per-stack list one entry too long", [board({ stackNotes: [nulls(maxStackedCards + 1)] })], /stackNotes/],
    ["slots over all boards at the project bound", fullBoards(), null],
    ["one stacked card past the project bound", [...fullBoards(), board({ slotIds: [], slotStacks: [nulls(1)] })], /more than 100,000 slots and stacked cards in all/],
    ["fields that are not lists, left to the shape check", [board({ slotIds: "3", slotStacks: [7] }), "board"], null],
  ])("%s", (_name, boards, over) => {
    const breach = boardsOverBounds(boards);
    if (over === null) expect(breach).toBeNull();
    else expect(breach && `${breach.field} ${breach.bound}`).toMatch(over);
  });
});
