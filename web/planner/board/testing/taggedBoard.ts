// A board whose every value names the card it belongs to, for tests of the
// index map: per-slot values end in "@<id of the slot's first card>",
// per-stack values in "@<id of their stacked card>", and every value that
// names a slot or a card place is built so that it can be checked the same way.

import { slotFields, stackFields, type BoardState, type BoardStateField } from "../../records/boardSchema";
import { boardStateFromRecord } from "../../records/boardSchema";
import type { PlacedCard } from "../../records/cardIdentity";
import { initialPlannerState, type PlannerState } from "../../store/plannerStore";

/** Fields whose values the operations read or constrain, left at their defaults. */
const untagged: ReadonlySet<BoardStateField> = new Set(["chapterTitles", "slotModes", "stackModes"]);

const stackedCardId = (slot: number, j: number) => 100 + slot * 10 + j;

function tagOf(value: unknown): number | null {
  if (typeof value !== "string") return null;
  const match = /@(\d+)/.exec(value);
  return match ? Number(match[1]) : null;
}

/** `stackSizes[i]` cards stacked under slot i, whose primary card has id i + 1. */
export function taggedState(stackSizes: readonly number[]): PlannerState {
  const n = stackSizes.length;
  const base = boardStateFromRecord({ id: "b1", name: "B", slotIds: [], chapterTitles: [] });
  const board: Record<string, unknown> = { ...base };
  const card = (id: number): PlacedCard => ({ id, uid: `u${id}` });
  for (const field of slotFields) {
    if (field === "slots") board[field] = stackSizes.map((_, i) => card(i + 1));
    else if (field === "chapterTitles") board[field] = stackSizes.map(() => null);
    else if (field === "slotModes") board[field] = stackSizes.map(() => "writing");
    else board[field] = stackSizes.map((_, i) => `${field}@${i + 1}`);
  }
  for (const field of stackFields) {
    board[field] = stackSizes.map((size, i) =>
      size === 0
        ? null
        : Array.from({ length: size }, (_, j) =>
            field === "stackSlots" ? card(stackedCardId(i, j)) : untagged.has(field) ? null : `${field}@${stackedCardId(i, j)}`,
          ),
    );
  }
  const slots = stackSizes.map((_, i) => i);
  const stacked = stackSizes.flatMap((size, i) => Array.from({ length: size }, (_, j) => ({ i, j, id: stackedCardId(i, j) })));
  board.actMarkers = slots;
  board.chapterSlotOrder = Object.fromEntries(slots.map((i) => [`@${i + 1}`, [i]]));
  board.chapterBeatOrder = Object.fromEntries(stacked.map(({ i, j, id }) => [`@${id}`, [{ slotIdx: i, stackIdx: j }]]));
  board.storyMarkers = slots.map((i) => ({ id: `m${i}`, label: `@${i + 1}`, color: "#6366f1", position: i }));
  board.stickyNotes = [
    ...slots.map((i) => ({ id: `n${i}`, text: `@${i + 1}`, slotIndex: i, stackPos: null })),
    ...stacked.map(({ i, j, id }) => ({ id: `n${id}`, text: `@${id}`, slotIndex: i, stackPos: j })),
  ];
  const primaryAnchored = (start: string, steps: string, stepStacks: string, end: string, endStack: string) =>
    slots.map((i) => ({
      id: `${start}${i}`,
      text: `@${i + 1}`,
      [start]: i,
      stackIdx: null,
      [steps]: [i],
      [stepStacks]: [null],
      [end]: i,
      [endStack]: null,
      arcNotes: { [String(i)]: { note: `@${i + 1}`, color: null } },
    }));
  const state = initialPlannerState();
  return {
    ...state,
    activeId: "b1",
    board: board as unknown as BoardState,
    collapsedTracks: [-1, ...slots],
    templateStartSlot: n > 1 ? 1 : null,
    records: {
      ...state.records,
      storyQuestions: primaryAnchored("raisedAt", "stages", "stageStacks", "answeredAt", "answeredStackIdx"),
      plantPayoffs: primaryAnchored("plantedAt", "appearances", "appearanceStacks", "payoffAt", "payoffStackIdx"),
      knowledgeItems: stacked.map(({ i, j, id }) => ({
        id: `k${id}`,
        text: `@${id}`,
        raisedAt: i,
        stackIdx: j,
        stages: [i],
        stageStacks: [j],
        resolvedAt: i,
        resolvedStackIdx: j,
      })),
    },
  };
}

type Json = Record<string, unknown>;

function cardIdAt(board: BoardState, slot: number, stack: number | null): number | null {
  const card = stack === null ? board.slots[slot] : board.stackSlots[slot]?.[stack];
  return card ? card.id : null;
}

/** The original slot: guidance text is neither copied nor moved, so its tag names one slot only. */
const slotIdentity = (board: BoardState, i: number) => tagOf(board.beatDescs[i]);
/** The slot a slot was copied from, or itself: the tag its slot-bound values carry (copies keep the synopsis). */
const slotLineage = (board: BoardState, i: number) => tagOf(board.slotSynopses[i]);

/**
 * Every place where a value sits beside the wrong card or slot, as readable
 * lines; empty when the board is aligned.
 */
export function misalignments(state: PlannerState): string[] {
  const { board } = state;
  const faults: string[] = [];
  const n = board.slots.length;
  for (const field of [...slotFields, ...stackFields]) {
    if ((board[field] as readonly unknown[]).length !== n) faults.push(`${field} has ${(board[field] as unknown[]).length} slots, not ${n}`);
  }
  for (let i = 0; i < n; i++) {
    const primary = cardIdAt(board, i, null);
    const lineage = slotLineage(board, i);
    for (const field of slotFields) {
      const tag = tagOf((board[field] as readonly unknown[])[i]);
      // Guidance text names the slot, not its card: a card may leave or join a slot that has some.
      // The values bound to slots below are checked against it.
      if (field === "beatDescs") continue;
      if (tag !== null && tag !== primary && tag !== lineage) faults.push(`${field}[${i}] is of ${tag}`);
    }
    const stack = board.stackSlots[i];
    for (const field of stackFields) {
      const cell = (board[field] as readonly (readonly unknown[] | null)[])[i];
      if ((cell === null) !== (stack === null)) faults.push(`${field}[${i}] is ${cell === null ? "null" : "a list"}`);
      if (stack && stack.every((c) => c === null)) faults.push(`stack ${i} has no card`);
      cell?.forEach((value, j) => {
        const tag = tagOf(value);
        if (tag !== null && tag !== cardIdAt(board, i, j)) faults.push(`${field}[${i}][${j}] is of ${tag}`);
      });
    }
  }
  const identities = Array.from({ length: n }, (_, i) => slotIdentity(board, i));
  const indexOfIdentity = (tag: number) => identities.indexOf(tag);
  const originals = identities.flatMap((t, i) => (t === null ? [] : [i]));
  if (JSON.stringify(board.actMarkers) !== JSON.stringify(originals)) faults.push(`actMarkers ${JSON.stringify(board.actMarkers)}`);
  if (JSON.stringify([...state.collapsedTracks].sort((a, b) => a - b)) !== JSON.stringify([-1, ...originals])) {
    faults.push(`collapsedTracks ${JSON.stringify(state.collapsedTracks)}`);
  }
  const start = indexOfIdentity(2);
  if (state.templateStartSlot !== (start === -1 ? null : start)) faults.push(`templateStartSlot ${state.templateStartSlot}`);
  for (const [name, list] of Object.entries(board.chapterSlotOrder)) {
    for (const i of list) if (identities[i] !== tagOf(name)) faults.push(`chapterSlotOrder ${name} names ${i}`);
  }
  for (const [name, refs] of Object.entries(board.chapterBeatOrder)) {
    for (const r of refs) {
      if (cardIdAt(board, r.slotIdx, r.stackIdx < 0 ? null : r.stackIdx) !== tagOf(name)) faults.push(`chapterBeatOrder ${name}`);
    }
  }
  for (const m of board.storyMarkers) {
    const at = indexOfIdentity(tagOf(m.label)!);
    if (at !== -1 && m.position !== at) faults.push(`marker ${m.label} at ${m.position}, not ${at}`);
    if (m.position < 0 || m.position > n) faults.push(`marker ${m.label} outside the board`);
  }
  for (const note of board.stickyNotes as Json[]) {
    if (cardIdAt(board, note.slotIndex as number, (note.stackPos as number | null) ?? null) !== tagOf(note.text)) {
      faults.push(`sticky note ${String(note.text)} at ${String(note.slotIndex)}/${String(note.stackPos)}`);
    }
  }
  const anchors = [
    ["raisedAt", "stackIdx"], ["plantedAt", "stackIdx"], ["answeredAt", "answeredStackIdx"],
    ["payoffAt", "payoffStackIdx"], ["resolvedAt", "resolvedStackIdx"],
  ];
  const steps = [["stages", "stageStacks"], ["appearances", "appearanceStacks"]];
  const { storyQuestions, plantPayoffs, knowledgeItems } = state.records;
  for (const item of [...storyQuestions, ...plantPayoffs, ...knowledgeItems] as Json[]) {
    const tag = tagOf(item.text);
    for (const [slot, stack] of anchors) {
      if (typeof item[slot] === "number" && cardIdAt(board, item[slot] as number, (item[stack] as number | null) ?? null) !== tag) {
        faults.push(`${String(item.id)}.${slot}`);
      }
    }
    for (const [slot, stack] of steps) {
      const list = (item[slot] ?? []) as number[];
      const stacks = (item[stack] ?? []) as (number | null)[];
      if (item[stack] !== undefined && item[stack] !== null && stacks.length !== list.length) faults.push(`${String(item.id)}.${stack} length`);
      list.forEach((s, k) => {
        if (cardIdAt(board, s, stacks[k] ?? null) !== tag) faults.push(`${String(item.id)}.${slot}[${k}]`);
      });
    }
    for (const key of Object.keys((item.arcNotes ?? {}) as Json)) {
      const note = (item.arcNotes as Record<string, Json>)[key];
      // Arc notes stay with their slot, or travel with the item's start card when it is stacked elsewhere.
      const onStart = [item.raisedAt, item.plantedAt].includes(Number(key));
      if (identities[Number(key)] !== tagOf(note.note) && !onStart) faults.push(`${String(item.id)}.arcNotes ${key}`);
    }
  }
  return faults;
}
