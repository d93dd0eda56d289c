// @vitest-environment node
import fc from "fast-check";
import { propertyRuns } from "../../test/propertyRuns";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { undo, undoDepth } from "../store/undo";
import { runBoardEdit, undoableEdit } from "./boardOperations";
import { blankSceneCard, deleteSlot, duplicateSlot, insertSlot } from "./slotOperations";
import { insertStackCard, moveCard, removeStackCard, reorderStack } from "./stackOperations";
import { misalignments, taggedState } from "./testing/taggedBoard";

// Raw numbers are turned into valid indices against the state the step meets.
type Step =
  | { op: "insert"; at: number; blank: boolean }
  | { op: "delete"; at: number }
  | { op: "duplicate"; at: number }
  | { op: "move"; from: number; stack: number | null; to: number }
  | { op: "stack"; at: number; position: number }
  | { op: "unstack"; at: number; position: number }
  | { op: "reorder"; at: number; from: number; to: number };

const n = () => fc.nat({ max: 40 });
const step: fc.Arbitrary<Step> = fc.oneof(
  fc.record({ op: fc.constant("insert" as const), at: n(), blank: fc.boolean() }),
  fc.record({ op: fc.constant("delete" as const), at: n() }),
  fc.record({ op: fc.constant("duplicate" as const), at: n() }),
  fc.record({ op: fc.constant("move" as const), from: n(), stack: fc.option(n(), { nil: null }), to: n() }),
  fc.record({ op: fc.constant("stack" as const), at: n(), position: n() }),
  fc.record({ op: fc.constant("unstack" as const), at: n(), position: n() }),
  fc.record({ op: fc.constant("reorder" as const), at: n(), from: n(), to: n() }),
);

function change(s: Step) {
  return (state: PlannerState) => {
    const count = state.board.slots.length;
    const slot = (x: number) => x % (count + 1);
    const stackOf = (k: number) => state.board.stackSlots[k]?.length ?? 0;
    switch (s.op) {
      case "insert":
        return insertSlot(state, slot(s.at), s.blank);
      case "delete":
        return deleteSlot(state, slot(s.at));
      case "duplicate":
        return duplicateSlot(state, slot(s.at));
      case "move": {
        const from = slot(s.from);
        return moveCard(state, from, s.stack === null ? null : s.stack % (stackOf(from) + 1), slot(s.to));
      }
      case "stack": {
        const k = slot(s.at);
        return insertStackCard(state, blankSceneCard(), k, s.position % (stackOf(k) + 2), null);
      }
      case "unstack": {
        const k = slot(s.at);
        return removeStackCard(state, k, s.position % (stackOf(k) + 1));
      }
      case "reorder": {
        const k = slot(s.at);
        return reorderStack(state, k, s.from % (stackOf(k) + 2), s.to % (stackOf(k) + 2));
      }
    }
  };
}

const comparable = (state: PlannerState) => ({
  board: state.board,
  records: state.records,
  collapsedTracks: [...state.collapsedTracks].sort((a, b) => a - b),
  templateStartSlot: state.templateStartSlot,
});

describe("index map over random edits", () => {
  it("keeps every array and every index-bearing value on its card and slot, and undo returns to the start", () => {
    fc.assert(
      fc.property(
        fc.array(fc.nat({ max: 3 }), { minLength: 2, maxLength: 6 }),
        fc.array(step, { minLength: 1, maxLength: 10 }),
        (stackSizes, steps) => {
          const start = taggedState(stackSizes);
          expect(misalignments(start)).toEqual([]);
          const store = createPlannerStore(start);
          let applied = 0;
          for (const s of steps) {
            if (runBoardEdit(store, undoableEdit(change(s)))) applied++;
            expect(misalignments(store.get()), JSON.stringify(s)).toEqual([]);
          }
          expect(undoDepth(store)).toBe(applied);
          while (undo(store));
          expect(comparable(store.get())).toEqual(comparable(start));
        },
      ),
      propertyRuns(100),
    );
  });
});
