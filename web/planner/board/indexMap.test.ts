// @vitest-environment node
import fc from "fast-check";
import { propertyRuns } from "../../test/propertyRuns";
import { boardStateFromRecord, slotFields, slotFill, stackFields, type BoardState } from "../records/boardSchema";
import { moveSlotArrays, slotMap } from "./indexMap";

// Each old slot either goes (null) or lands on its own new index; some arrays are shorter than the board.
const moves = fc
  .record({ from: fc.integer({ min: 0, max: 30 }), extra: fc.integer({ min: 0, max: 4 }), seed: fc.array(fc.nat(), { maxLength: 40 }), short: fc.nat({ max: 30 }) })
  .map(({ from, extra, seed, short }) => {
    const length = from + extra;
    const free = Array.from({ length }, (_, i) => i);
    const to = Array.from({ length: from }, (_, i) => {
      const pick = seed[i] ?? i;
      if (pick % 7 === 6) return null;
      // Mostly in order, as insertions and removals are; now and then a jump, as a reorder makes.
      const k = pick % 5 === 4 ? pick % free.length : 0;
      return free.splice(k, 1)[0];
    });
    return { to, length, short: Math.min(short, from) };
  });

function boardOf(from: number, short: number): BoardState {
  const board: Record<string, unknown> = { ...boardStateFromRecord({ id: "b", name: "", slotIds: [], chapterTitles: [] } as never, 0) };
  for (const field of [...slotFields, ...stackFields]) board[field] = Array.from({ length: field === "slotTitles" ? short : from }, (_, i) => `${field}-${i}`);
  return board as unknown as BoardState;
}

describe("moveSlotArrays", () => {
  it("puts each old slot's element at its new index and the field's fill elsewhere, however the slots move", () => {
    fc.assert(
      fc.property(moves, ({ to, length, short }) => {
        const board = boardOf(to.length, short);
        const added = new Map(length > 0 ? [[length - 1, { slotTitles: "added" }]] : []);
        const moved = moveSlotArrays(board, slotMap(to, length), added);
        for (const field of [...slotFields, ...stackFields]) {
          const old = board[field] as readonly unknown[];
          const expected: unknown[] = Array.from({ length }, () => slotFill(field));
          to.forEach((n, i) => {
            if (n !== null && i < old.length) expected[n] = old[i];
          });
          if (field === "slotTitles" && length > 0) expected[length - 1] = "added";
          expect(moved[field]).toEqual(expected);
        }
      }),
      propertyRuns(300),
    );
  });
});
