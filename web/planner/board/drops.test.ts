// @vitest-environment node
import fc from "fast-check";
import { propertyRuns } from "../../test/propertyRuns";
import { encodeListNote } from "../records/codecs/listNote";
import { builtInCard, noteListCardId } from "../records/builtInCards";
import type { TechniqueCard } from "../records/cardRecord";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { undo, undoDepth } from "../store/undo";
import { runBoardEdit, undoableEdit } from "./boardOperations";
import { gapDropChange, isStackedSlotPayload, slotDropChange, type DragPayload, type StackHover } from "./drops";
import { slotIds, stackIds, stateOf } from "./testing/boardFixture";
import { misalignments, taggedState } from "./testing/taggedBoard";

const searchResult: TechniqueCard = {
  id: 901,
  name: "Ticking Clock",
  techniqueNumber: "T-9",
  categoryName: "Tension",
  lensColor: "#f00",
  pacingDelta: "Acceleration",
  cognitiveLoad: null,
  powerSuspense: null,
  definition: "",
};
const listNote = encodeListNote("checklist", [{ x: "pack the bags", c: true }]);

// Track "T1" holds slots 0-3, "T2" slots 4-5, "T3" slots 6-7. Slot 2 has one stacked card, slot 5 two.
const fixture = () =>
  stateOf(
    {
      slotIds: [10, 11, 12, null, 14, 15, null, 17],
      chapterTitles: ["T1", null, null, null, "T2", null, "T3", null],
      titles: ["s0", "s1", "s2", null, "s4", "s5", null, "s7"],
      notes: ["n0", "n1", "n2", null, "n4", "n5", null, "n7"],
      beatDescs: [null, null, null, "guide 3", null, null, null, null],
      slotDateValues: [null, null, "day 2", null, null, null, null, null],
      slotStacks: [null, null, [noteListCardId], null, null, [50, 51], null, null],
      stackTitles: [null, null, ["list"], null, null, ["x50", "x51"], null, null],
      stackNotes: [null, null, [listNote], null, null, ["y50", "y51"], null, null],
      stackModes: [null, null, ["research"], null, null, [null, null], null, null],
      stackWordCounts: [null, null, [300], null, null, [null, null], null, null],
      storyMarkers: [{ id: "m", label: "Day 1", color: "#000", position: 2 }],
      stickyNotes: [{ id: "sn", text: "on 2", slotIndex: 2, stackPos: null }],
      chapterSlotOrder: { Ch: [2, 5] },
    },
    {
      storyQuestions: [
        { id: "q2", text: "raised at 2", raisedAt: 2, stackIdx: null, stages: [], arcNotes: { "2": { note: "at 2", color: null } } },
        { id: "q20", text: "raised on the stacked list", raisedAt: 2, stackIdx: 0, stages: [], arcNotes: { "2": { note: "list", color: null } } },
        { id: "q5", text: "raised at 5", raisedAt: 5, stackIdx: null, stages: [], arcNotes: { "5": { note: "at 5", color: "#dc2626" } } },
      ],
    },
  );

const uidAt = (state: PlannerState, slot: number, stack: number | null = null) =>
  (stack === null ? state.board.slots[slot] : state.board.stackSlots[slot]?.[stack])?.uid;
const slotPayload = (state: PlannerState, k: number): DragPayload =>
  state.board.slots[k]
    ? { source: "slot", slotIndex: k, tech: { ...searchResult, id: state.board.slots[k]!.id, uid: uidAt(state, k) } }
    : { source: "empty-slot", slotIndex: k, tech: null };
const stackPayload = (state: PlannerState, k: number, j: number): DragPayload => ({
  source: "stack",
  slotIndex: k,
  stackIndex: j,
  tech: { ...searchResult, uid: uidAt(state, k, j) },
});
const question = (state: PlannerState, id: string) => state.records.storyQuestions.find((q) => q.id === id) as Record<string, unknown>;

type Drop = { slot: number; hover?: StackHover } | { gap: number };

/** Runs the drop as the page does (one undo step when it changes something); gives the state and the step count. */
function drop(start: PlannerState, payload: (s: PlannerState) => DragPayload, target: Drop) {
  const store = createPlannerStore(start);
  runBoardEdit(
    store,
    undoableEdit((s) =>
      "gap" in target ? gapDropChange(s, payload(s), target.gap) : slotDropChange(s, payload(s), target.slot, target.hover ?? null),
    ),
  );
  return { state: store.get(), steps: undoDepth(store), store };
}

describe("drops on the board", () => {
  it.each([
    {
      name: "a scene onto a filled card joins that card's stack with its own stack, leaving its slot empty",
      payload: (s: PlannerState) => slotPayload(s, 2),
      target: { slot: 5 },
      check: (s: PlannerState) => {
        expect(slotIds(s)).toEqual([10, 11, null, null, 14, 15, null, 17]);
        expect(stackIds(s, 5)).toEqual([50, 51, 12, noteListCardId]);
        expect(s.board.stackTitles[5]).toEqual(["x50", "x51", "s2", "list"]);
        expect(s.board.stackNotes[5]).toEqual(["y50", "y51", "n2", listNote]);
        expect(s.board.stackDateValues[5]).toEqual([null, null, "day 2", null]);
        expect(s.board.stackWordCounts[5]).toEqual([null, null, null, 300]);
        expect(s.board.stackModes[5]?.[3]).toBe("research");
        expect([s.board.slotTitles[2], s.board.slotNotes[2], s.board.slotDateValues[2], s.board.stackSlots[2]]).toEqual([null, null, null, null]);
        // The question raised on the scene starts where the card went, at the old stack length.
        expect([question(s, "q2").raisedAt, question(s, "q2").stackIdx]).toEqual([5, 2]);
        expect([question(s, "q20").raisedAt, question(s, "q20").stackIdx]).toEqual([5, 3]);
        expect(question(s, "q2").arcNotes).toEqual({ "5": { note: "at 2", color: null } });
        expect(question(s, "q5").arcNotes).toEqual({ "5": { note: "at 5", color: "#dc2626" } });
        expect(s.board.stickyNotes).toEqual([{ id: "sn", text: "on 2", slotIndex: 5, stackPos: 2 }]);
        expect(s.board.chapterTitles).toEqual(["T1", null, null, null, "T2", null, "T3", null]);
      },
    },
    {
      name: "a scene onto an empty slot trades places with it, the track titles staying put",
      payload: (s: PlannerState) => slotPayload(s, 2),
      target: { slot: 6 },
      check: (s: PlannerState) => {
        expect(slotIds(s)).toEqual([10, 11, null, null, 14, 15, 12, 17]);
        expect(s.board.chapterTitles).toEqual(["T1", null, null, null, "T2", null, "T3", null]);
        expect([s.board.slotTitles[6], s.board.slotNotes[6], stackIds(s, 6), s.board.stackSlots[2]]).toEqual(["s2", "n2", [noteListCardId], null]);
        expect([question(s, "q2").raisedAt, question(s, "q20").raisedAt, question(s, "q20").stackIdx]).toEqual([6, 6, 0]);
        expect(question(s, "q2").arcNotes).toEqual({ "6": { note: "at 2", color: null } });
        expect(s.board.storyMarkers[0].position).toBe(6);
        expect(s.board.stickyNotes[0]).toMatchObject({ slotIndex: 6 });
        expect(s.board.chapterSlotOrder).toEqual({ Ch: [6, 5] });
      },
    },
    {
      name: "a scene dropped in the gap before a track's first slot becomes that track's first slot",
      payload: (s: PlannerState) => slotPayload(s, 7),
      target: { gap: 4 },
      check: (s: PlannerState) => {
        expect(slotIds(s)).toEqual([10, 11, 12, null, 17, 14, 15, null]);
        expect(s.board.chapterTitles).toEqual(["T1", null, null, null, "T2", null, null, "T3"]);
        expect(s.board.slotTitles[4]).toBe("s7");
        expect([question(s, "q5").raisedAt, Object.keys(question(s, "q5").arcNotes as object)]).toEqual([6, ["6"]]);
        expect(s.board.chapterSlotOrder).toEqual({ Ch: [2, 6] });
      },
    },
    {
      name: "a search result in a gap inserts one slot holding it",
      payload: () => ({ source: "search", tech: searchResult }) as DragPayload,
      target: { gap: 3 },
      check: (s: PlannerState) => {
        expect(slotIds(s)).toEqual([10, 11, 12, 901, null, 14, 15, null, 17]);
        expect(s.board.chapterTitles).toEqual(["T1", null, null, null, null, "T2", null, "T3", null]);
        expect([s.board.slotTitles[3], s.board.slotNotes[3], s.board.beatDescs[4]]).toEqual([null, null, "guide 3"]);
        expect([question(s, "q2").raisedAt, question(s, "q5").raisedAt]).toEqual([2, 6]);
        expect(s.board.chapterSlotOrder).toEqual({ Ch: [2, 6] });
      },
    },
    {
      name: "a favourite onto an empty slot with guidance text takes that text as its note",
      payload: () => ({ source: "fav", tech: searchResult }) as DragPayload,
      target: { slot: 3 },
      check: (s: PlannerState) => {
        expect(slotIds(s)[3]).toBe(901);
        expect([s.board.slotNotes[3], s.board.beatDescs[3]]).toEqual(["guide 3", null]);
        expect(s.board.slotSwt[3]).toEqual({ s: "Acceleration", w: null, t: null });
      },
    },
    {
      name: "a search result onto a filled card joins its stack with empty values",
      payload: () => ({ source: "search", tech: searchResult }) as DragPayload,
      target: { slot: 5 },
      check: (s: PlannerState) => {
        expect(stackIds(s, 5)).toEqual([50, 51, 901]);
        expect([s.board.stackTitles[5]?.[2], s.board.stackNotes[5]?.[2]]).toEqual([null, null]);
      },
    },
    {
      name: "a stacked Note/List card onto an empty slot becomes its card with its list, title and values",
      payload: (s: PlannerState) => stackPayload(s, 2, 0),
      target: { slot: 3 },
      check: (s: PlannerState) => {
        expect(slotIds(s)[3]).toBe(noteListCardId);
        expect(s.board.stackSlots[2]).toBeNull();
        expect([s.board.slotTitles[3], s.board.slotNotes[3], s.board.slotWordCounts[3], s.board.slotModes[3]]).toEqual([
          "list", listNote, 300, "research",
        ]);
        expect([question(s, "q20").raisedAt, question(s, "q20").stackIdx]).toEqual([3, null]);
        expect(question(s, "q20").arcNotes).toEqual({ "3": { note: "list", color: null } });
        expect(question(s, "q2").arcNotes).toEqual({ "2": { note: "at 2", color: null } });
      },
    },
    {
      name: "a stacked card into a gap becomes a slot of its own, keeping its note",
      payload: (s: PlannerState) => stackPayload(s, 5, 1),
      target: { gap: 0 },
      check: (s: PlannerState) => {
        expect(slotIds(s)).toEqual([51, 10, 11, 12, null, 14, 15, null, 17]);
        expect(s.board.chapterTitles).toEqual(["T1", null, null, null, null, "T2", null, "T3", null]);
        expect([s.board.slotTitles[0], s.board.slotNotes[0], s.board.slotModes[0]]).toEqual(["x51", "y51", "writing"]);
        expect(stackIds(s, 6)).toEqual([50]);
        expect(question(s, "q5").raisedAt).toBe(6);
      },
    },
    {
      name: "a stacked card dropped on its own stack's later half moves behind the next card",
      payload: (s: PlannerState) => stackPayload(s, 5, 0),
      target: { slot: 5, hover: { slot: 5, position: 2 } },
      check: (s: PlannerState) => {
        expect(stackIds(s, 5)).toEqual([51, 50]);
        expect(s.board.stackTitles[5]).toEqual(["x51", "x50"]);
      },
    },
    {
      name: "a hover position left over from another slot appends to the stack",
      payload: (s: PlannerState) => stackPayload(s, 2, 0),
      target: { slot: 5, hover: { slot: 2, position: 0 } },
      check: (s: PlannerState) => {
        expect(stackIds(s, 5)).toEqual([50, 51, noteListCardId]);
        expect(s.board.stackNotes[5]).toEqual(["y50", "y51", listNote]);
        expect([question(s, "q20").raisedAt, question(s, "q20").stackIdx]).toEqual([5, 2]);
      },
    },
    {
      name: "a hover position past the stack's end appends without empty places",
      payload: (s: PlannerState) => stackPayload(s, 2, 0),
      target: { slot: 5, hover: { slot: 5, position: 7 } },
      check: (s: PlannerState) => expect(stackIds(s, 5)).toEqual([50, 51, noteListCardId]),
    },
  ])("$name", ({ payload, target, check }) => {
    const { state, steps } = drop(fixture(), payload, target);
    check(state);
    expect(steps).toBe(1);
  });

  it.each([
    { name: "in the gap right after the dragged slot", payload: (s: PlannerState) => slotPayload(s, 7), target: { gap: 8 } },
    { name: "in the gap right before the dragged slot", payload: (s: PlannerState) => slotPayload(s, 7), target: { gap: 7 } },
    { name: "on its own slot", payload: (s: PlannerState) => slotPayload(s, 2), target: { slot: 2 } },
    { name: "on its own stack's later half", payload: (s: PlannerState) => stackPayload(s, 5, 0), target: { slot: 5, hover: { slot: 5, position: 1 } } },
    { name: "from a slot that is gone", payload: () => ({ source: "slot", slotIndex: 12, tech: searchResult }) as DragPayload, target: { slot: 3 } },
    { name: "from a slot that now holds another card", payload: (s: PlannerState) => ({ ...slotPayload(s, 2), slotIndex: 1 }), target: { slot: 3 } },
    { name: "of a stack position that is gone", payload: (s: PlannerState) => ({ ...stackPayload(s, 5, 1), stackIndex: 4 }), target: { gap: 0 } },
    { name: "of typed entries from another program", payload: () => ({ source: "slot", slotIndex: "2" }) as unknown as DragPayload, target: { slot: 3 } },
    { name: "of an unknown source", payload: () => ({ source: "file", tech: searchResult }) as unknown as DragPayload, target: { gap: 3 } },
    { name: "on a gap outside the board", payload: () => ({ source: "search", tech: searchResult }) as DragPayload, target: { gap: 9 } },
  ])("a drop $name changes nothing and leaves no undo step", ({ payload, target }) => {
    const start = fixture();
    const { state, steps } = drop(start, payload, target);
    expect(state).toEqual(start);
    expect(steps).toBe(0);
  });

  it("the last scene dragged out of the Orphan Scenes title slot leaves every title and every other slot where it was", () => {
    const start = stateOf({
      slotIds: [1, null, 3, null, 5],
      chapterTitles: ["Orphan Scenes", null, "Track 2", null, null],
      titles: ["orphan", null, "three", null, "five"],
    });
    const { state, steps } = drop(start, (s) => slotPayload(s, 0), { slot: 3 });
    expect(slotIds(state)).toEqual([null, null, 3, 1, 5]);
    expect(state.board.chapterTitles).toEqual(["Orphan Scenes", null, "Track 2", null, null]);
    expect(state.board.slotTitles).toEqual([null, null, "three", "orphan", "five"]);
    expect(state.collapsedTracks).toContain(0);
    expect(steps).toBe(1);
  });

  it("a scene stacked away from a multi-slot Orphan Scenes track takes its slot with it, the title passing on", () => {
    const start = stateOf({ slotIds: [1, 2, 3], chapterTitles: ["Orphan Scenes", null, "Track 2"], titles: ["a", "b", "c"] });
    const { state } = drop(start, (s) => slotPayload(s, 0), { slot: 2 });
    expect(slotIds(state)).toEqual([2, 3]);
    expect(state.board.chapterTitles).toEqual(["Orphan Scenes", "Track 2"]);
    expect(stackIds(state, 1)).toEqual([1]);
  });

  it("a titled track's first scene moved onto an empty slot leaves the title to the next slot", () => {
    const start = stateOf({ slotIds: [1, 2, 3, null], chapterTitles: ["A", null, "B", null], titles: ["a", "b", "c", null] });
    const { state } = drop(start, (s) => slotPayload(s, 0), { slot: 3 });
    expect(slotIds(state)).toEqual([2, 3, null, 1]);
    expect(state.board.chapterTitles).toEqual(["A", "B", null, null]);
  });

  it("tells a slot with stacked cards from one without", () => {
    const start = fixture();
    expect(isStackedSlotPayload(start.board, slotPayload(start, 5))).toBe(true);
    expect(isStackedSlotPayload(start.board, slotPayload(start, 4))).toBe(false);
    expect(isStackedSlotPayload(start.board, stackPayload(start, 5, 0))).toBe(false);
  });
});

// Random drops on the tagged board, whose every value names its card.
type Step =
  | { kind: "slotOnSlot" | "slotInGap"; from: number; to: number }
  | { kind: "stackOnSlot"; from: number; j: number; to: number; hover: number }
  | { kind: "stackInGap"; from: number; j: number; to: number }
  | { kind: "favOnSlot" | "favInGap"; to: number };

const n = () => fc.nat({ max: 40 });
const steps: fc.Arbitrary<Step> = fc.oneof(
  fc.record({ kind: fc.constantFrom("slotOnSlot" as const, "slotInGap" as const), from: n(), to: n() }),
  fc.record({ kind: fc.constant("stackOnSlot" as const), from: n(), j: n(), to: n(), hover: n() }),
  fc.record({ kind: fc.constant("stackInGap" as const), from: n(), j: n(), to: n() }),
  fc.record({ kind: fc.constantFrom("favOnSlot" as const, "favInGap" as const), to: n() }),
);

function stepChange(step: Step) {
  return (s: PlannerState) => {
    const count = s.board.slots.length;
    const slot = (x: number) => x % count;
    const stackOf = (k: number) => s.board.stackSlots[k]?.length ?? 0;
    switch (step.kind) {
      case "slotOnSlot":
        return slotDropChange(s, slotPayload(s, slot(step.from)), slot(step.to));
      case "slotInGap":
        return gapDropChange(s, slotPayload(s, slot(step.from)), step.to % (count + 1));
      case "stackOnSlot": {
        const k = slot(step.from);
        const t = slot(step.to);
        return slotDropChange(s, stackPayload(s, k, step.j % (stackOf(k) + 1)), t, { slot: t, position: step.hover % (stackOf(t) + 2) });
      }
      case "stackInGap": {
        const k = slot(step.from);
        return gapDropChange(s, stackPayload(s, k, step.j % (stackOf(k) + 1)), step.to % (count + 1));
      }
      case "favOnSlot": {
        // Guidance text, which becomes the note of a card dropped on its empty slot, is how this board names a slot.
        const t = slot(step.to);
        if (s.board.slots[t] === null && s.board.beatDescs[t] !== null) return null;
        return slotDropChange(s, { source: "fav", tech: builtInCard(noteListCardId)! }, t);
      }
      case "favInGap":
        return gapDropChange(s, { source: "fav", tech: builtInCard(noteListCardId)! }, step.to % (count + 1));
    }
  };
}

const comparable = (state: PlannerState) => ({
  board: state.board,
  records: state.records,
  collapsedTracks: [...state.collapsedTracks].sort((a, b) => a - b),
  templateStartSlot: state.templateStartSlot,
});

describe("drops over random sequences", () => {
  it("keep every value on its card and slot, take one undo step each, and undo back to the start", () => {
    fc.assert(
      fc.property(fc.array(fc.nat({ max: 3 }), { minLength: 2, maxLength: 6 }), fc.array(steps, { minLength: 1, maxLength: 10 }), (sizes, list) => {
        const start = taggedState(sizes);
        const store = createPlannerStore(start);
        let applied = 0;
        for (const step of list) {
          if (runBoardEdit(store, undoableEdit(stepChange(step)))) applied++;
          expect(misalignments(store.get()), JSON.stringify(step)).toEqual([]);
        }
        expect(undoDepth(store)).toBe(applied);
        while (undo(store));
        expect(comparable(store.get())).toEqual(comparable(start));
      }),
      propertyRuns(150),
    );
  });
});
