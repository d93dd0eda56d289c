import fc from "fast-check";
import { applyStoreChanges, storeChanges, type StoreOp } from "./boardChanges";
import type { Board, PlannerStore } from "../records/boardRecord";

const everyField = () => true;

const shortText = fc.oneof(fc.constant(null), fc.string({ maxLength: 4 }));
// Long enough to be stored as the part that changed; few letters, so that typed text repeats what is around it.
const fewLetters = fc.constantFrom("a", "b", " ");
const longText = fc.string({ unit: fewLetters, minLength: 64, maxLength: 90 });
const slotText = fc.oneof(shortText, longText);

interface Slot {
  id: number | null;
  note: string | null;
  title: string | null;
  stack: { id: number; note: string | null }[] | null;
}

const slot: fc.Arbitrary<Slot> = fc.record({
  id: fc.oneof(fc.constant(null), fc.integer({ min: -1, max: 9 })),
  note: slotText,
  title: shortText,
  stack: fc.oneof(fc.constant(null), fc.array(fc.record({ id: fc.integer({ min: 10, max: 20 }), note: slotText }), { minLength: 1, maxLength: 3 })),
});

function boardOf(id: string, slots: readonly Slot[], extra: Partial<Board> = {}): Board {
  return {
    id,
    name: id,
    slotIds: slots.map((s) => s.id),
    notes: slots.map((s) => s.note),
    titles: slots.map((s) => s.title),
    slotStacks: slots.map((s) => s.stack?.map((c) => c.id) ?? null),
    stackNotes: slots.map((s) => s.stack?.map((c) => c.note) ?? null),
    ...extra,
  };
}

function slotsOf(board: Board): Slot[] {
  return board.slotIds.map((id, i) => ({
    id,
    note: board.notes?.[i] ?? null,
    title: board.titles?.[i] ?? null,
    stack: board.slotStacks?.[i]?.map((cardId, j) => ({ id: cardId as number, note: board.stackNotes?.[i]?.[j] ?? null })) ?? null,
  }));
}

/** What a writer can do to one board between two saves. */
const boardEdit = fc.oneof(
  fc.record({ kind: fc.constant("set" as const), at: fc.nat(), slot }),
  fc.record({ kind: fc.constant("type" as const), at: fc.nat(), where: fc.nat(), typed: fc.string({ unit: fewLetters, maxLength: 6 }), cut: fc.nat({ max: 5 }) }),
  fc.record({ kind: fc.constant("insert" as const), at: fc.nat(), slots: fc.array(slot, { minLength: 1, maxLength: 3 }) }),
  fc.record({ kind: fc.constant("delete" as const), at: fc.nat(), count: fc.integer({ min: 1, max: 3 }) }),
  fc.record({ kind: fc.constant("move" as const), from: fc.nat(), to: fc.nat() }),
  fc.record({ kind: fc.constant("markers" as const), markers: fc.array(fc.nat({ max: 9 }), { maxLength: 3 }) }),
  fc.record({ kind: fc.constant("rename" as const), name: fc.string({ maxLength: 5 }) }),
);

type BoardEdit = typeof boardEdit extends fc.Arbitrary<infer T> ? T : never;

function edited(board: Board, edit: BoardEdit): Board {
  const slots = slotsOf(board);
  const at = (n: number, length = slots.length) => (length === 0 ? 0 : n % length);
  switch (edit.kind) {
    case "set":
      if (slots.length > 0) slots[at(edit.at)] = edit.slot;
      break;
    case "type": {
      if (slots.length === 0) break;
      const s = slots[at(edit.at)];
      const text = s.note ?? "";
      const where = edit.where % (text.length + 1);
      // Kept long, so the change is stored as the part typed.
      s.note = (text.slice(0, where) + edit.typed + text.slice(where + edit.cut)).padEnd(64, "a");
      break;
    }
    case "insert":
      slots.splice(at(edit.at, slots.length + 1), 0, ...edit.slots);
      break;
    case "delete":
      slots.splice(at(edit.at), edit.count);
      break;
    case "move": {
      // A stack moved onto another slot's stack, leaving its slot empty, as a drag does.
      if (slots.length < 2) break;
      const from = slots[at(edit.from)];
      const to = slots[at(edit.to)];
      if (from === to) break;
      to.stack = [...(to.stack ?? []), ...(from.id === null ? [] : [{ id: from.id, note: from.note }]), ...(from.stack ?? [])];
      slots[at(edit.from)] = { id: null, note: null, title: null, stack: null };
      break;
    }
    case "markers":
      return { ...board, actMarkers: edit.markers };
    case "rename":
      return { ...board, name: edit.name };
  }
  const { name, actMarkers } = board;
  return boardOf(board.id, slots, actMarkers === undefined ? { name } : { name, actMarkers });
}

const listEdit = fc.oneof(
  fc.record({ kind: fc.constant("board" as const), board: fc.nat({ max: 2 }), edits: fc.array(boardEdit, { minLength: 1, maxLength: 3 }) }),
  fc.record({ kind: fc.constant("add" as const), slots: fc.array(slot, { maxLength: 3 }) }),
  fc.record({ kind: fc.constant("drop" as const), board: fc.nat({ max: 2 }) }),
  fc.record({ kind: fc.constant("reorder" as const), board: fc.nat({ max: 2 }) }),
  fc.record({ kind: fc.constant("activate" as const), board: fc.nat({ max: 2 }) }),
);

type ListEdit = typeof listEdit extends fc.Arbitrary<infer T> ? T : never;

let added = 0;

function changedStore(store: PlannerStore, edit: ListEdit): PlannerStore {
  const planners = [...store.planners];
  const index = (n: number) => n % planners.length;
  switch (edit.kind) {
    case "board": {
      const i = index(edit.board);
      planners[i] = edit.edits.reduce(edited, planners[i]);
      return { ...store, planners };
    }
    case "add":
      return { ...store, planners: [...planners, boardOf(`added-${added++}`, edit.slots)] };
    case "drop": {
      if (planners.length < 2) return store;
      const [dropped] = planners.splice(index(edit.board), 1);
      return { planners, activeId: dropped.id === store.activeId ? planners[0].id : store.activeId };
    }
    case "reorder":
      planners.push(...planners.splice(index(edit.board), 1));
      return { ...store, planners };
    case "activate":
      return { ...store, activeId: planners[index(edit.board)].id };
  }
}

const project = fc
  .tuple(fc.array(slot, { maxLength: 6 }), fc.array(slot, { maxLength: 6 }))
  .map(([a, b]): PlannerStore => ({ planners: [boardOf("a", a, { actMarkers: [1] }), boardOf("b", b)], activeId: "a" }));

describe("the change between two stored copies", () => {
  it.each([
    ["long texts as their changed parts", undefined],
    ["long texts' changes holding them whole", () => true],
  ])("applied to the earlier copy gives the later one, whatever was edited (%s)", (_, whole) => {
    fc.assert(
      fc.property(project, fc.array(listEdit, { minLength: 1, maxLength: 4 }), (before, edits) => {
        const after = edits.reduce(changedStore, before);
        const ops = storeChanges(before, after, whole);
        // Through JSON, as the journal stores them.
        const stored = JSON.parse(JSON.stringify(ops)) as StoreOp[];
        expect(applyStoreChanges(before, stored, everyField)).toEqual(after);
      }),
      { numRuns: 300 },
    );
  });

  const long = "x".repeat(2000);
  const slots = (n: number): Slot[] => Array.from({ length: n }, (_, i) => ({ id: i, note: `note ${i}`, title: `t${i}`, stack: null }));
  const thousand = slots(1000);
  const withNote = (list: Slot[], at: number, note: string) => list.map((s, i) => (i === at ? { ...s, note } : s));
  const swapped = thousand.map((s, i) => (i === 1 ? thousand[998] : i === 998 ? thousand[1] : s));

  it.each([
    ["a character typed into a long note: the typed part", withNote(slots(2), 0, long), withNote(slots(2), 0, `${long}!`), 100],
    ["one slot inserted before a thousand: that slot", thousand, [{ id: 5, note: "new", title: null, stack: null }, ...thousand], 80],
    ["one slot removed from a thousand: its place", thousand, thousand.slice(1), 40],
    ["two slots swapped far apart: the two slots", thousand, swapped, 320],
  ])("stores %s", (_, before, after, most) => {
    const ops = storeChanges({ planners: [boardOf("a", before)], activeId: "a" }, { planners: [boardOf("a", after)], activeId: "a" });
    expect(JSON.stringify(ops).length).toBeLessThanOrEqual(most);
  });
});
