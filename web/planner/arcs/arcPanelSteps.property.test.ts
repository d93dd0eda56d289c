// @vitest-environment node
import fc from "fast-check";
import { readAnchors, writeAnchors } from "../records/arcAnchors";
import { stepChips, withoutChip, withStepAt } from "./arcPanelModel";
import type { StoryQuestion } from "../records/arcRecords";

interface Step {
  slot: number;
  stack: number | null;
  uid: string | null;
}

const step = fc.record({
  slot: fc.integer({ min: 0, max: 6 }),
  stack: fc.option(fc.integer({ min: 0, max: 2 }), { nil: null }),
  uid: fc.option(fc.string({ minLength: 1, maxLength: 3 }), { nil: null }),
});

// The stored step uids: none at all, one for every step followed by uids of
// departed cards, or some missing (null entries, or a list cut short).
const start = fc.oneof(
  fc.array(step, { maxLength: 5 }).map((steps) => ({ steps: steps.map((s) => ({ ...s, uid: null })), uids: null, departed: [] as string[] })),
  fc
    .tuple(fc.array(step, { maxLength: 5 }), fc.array(fc.string({ minLength: 4, maxLength: 5 }), { maxLength: 2 }))
    .map(([steps, departed]) => {
      const full = steps.map((s, n) => ({ ...s, uid: s.uid ?? `u${n}` }));
      return { steps: full, uids: [...full.map((s) => s.uid), ...departed] as (string | null)[], departed };
    }),
  fc.tuple(fc.array(step, { maxLength: 5 }), fc.nat()).map(([steps, cut]) => {
    const length = steps.length === 0 ? 0 : cut % (steps.length + 1);
    const kept = steps.map((s, n) => ({ ...s, uid: n < length ? s.uid : null }));
    return { steps: kept, uids: kept.slice(0, length).map((s) => s.uid), departed: [] as string[] };
  }),
);

const action = fc.oneof(
  step.map((s) => ({ kind: "add" as const, ...s })),
  fc.nat().map((n) => ({ kind: "remove" as const, n })),
);

function question(steps: readonly Step[], uids: (string | null)[] | null): StoryQuestion {
  return {
    id: "q",
    text: "",
    type: "central",
    status: "open",
    notes: "",
    stages: steps.map((s) => s.slot),
    stageStacks: steps.length > 0 ? steps.map((s) => s.stack) : null,
    stageCardUids: uids,
  };
}

describe("middle-step edits in display order", () => {
  it("keep slots, stack positions and uids paired by index, departed uids behind them", () => {
    fc.assert(
      fc.property(start, fc.array(action, { maxLength: 12 }), (initial, actions) => {
        let item = question(initial.steps, initial.uids);
        const model: Step[] = [...initial.steps];
        for (const act of actions) {
          const anchors = readAnchors("sq", item);
          if (act.kind === "add") {
            const next = withStepAt(anchors, { slot: act.slot, stack: act.stack }, act.uid);
            const taken = model.some((s) => s.slot === act.slot && s.stack === act.stack);
            expect(next === anchors).toBe(taken);
            if (!taken) model.push({ slot: act.slot, stack: act.stack, uid: act.uid });
            item = writeAnchors("sq", item, next);
          } else {
            const chips = stepChips(anchors);
            if (chips.length === 0) continue;
            const chip = chips[act.n % chips.length];
            expect([model[chip.index].slot, model[chip.index].stack]).toEqual([chip.slot, chip.stack]);
            model.splice(chip.index, 1);
            item = writeAnchors("sq", item, withoutChip(anchors, chip));
          }
        }
        const stacks = item.stageStacks ?? [];
        const uids = item.stageCardUids ?? [];
        expect(item.stages).toHaveLength(model.length);
        expect(stacks).toHaveLength(model.length);
        model.forEach((s, n) => {
          expect([item.stages![n], stacks[n], uids[n] ?? null]).toEqual([s.slot, s.stack, s.uid]);
        });
        const behind = uids.slice(model.length);
        expect(behind.filter((uid) => uid !== null)).toEqual(initial.departed);
      }),
      { numRuns: 300 },
    );
  });
});
