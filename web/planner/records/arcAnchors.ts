// One arc item's anchors under role names (start, middle steps, end), read
// from and written back to the fields of its kind, and the edits of its list
// of middle steps.
//
// Middle steps and their uids are parallel by index. Uids past the last step
// belong to cards that have left the board: they are kept (so a card that
// comes back, as on undo, brings its step back) but name no step.

import type { ArcItem, ArcKind } from "./arcRecords";

/** The field names of one kind's start anchor, middle steps and end anchor. */
export interface AnchorFieldNames {
  start: "raisedAt" | "plantedAt";
  steps: "stages" | "appearances";
  stepStacks: "stageStacks" | "appearanceStacks";
  end: "answeredAt" | "payoffAt" | "resolvedAt";
  endStack: "answeredStackIdx" | "payoffStackIdx" | "resolvedStackIdx";
}

export const anchorFields: Readonly<Record<ArcKind, AnchorFieldNames>> = {
  sq: { start: "raisedAt", steps: "stages", stepStacks: "stageStacks", end: "answeredAt", endStack: "answeredStackIdx" },
  pp: {
    start: "plantedAt",
    steps: "appearances",
    stepStacks: "appearanceStacks",
    end: "payoffAt",
    endStack: "payoffStackIdx",
  },
  kn: { start: "raisedAt", steps: "stages", stepStacks: "stageStacks", end: "resolvedAt", endStack: "resolvedStackIdx" },
};

/** The anchor values of one item under role names; absent values read as empty. */
export interface Anchors {
  start: number | null;
  startStack: number | null;
  startUid: string | null;
  steps: readonly number[];
  stepStacks: readonly (number | null)[];
  stepUids: readonly (string | null)[];
  end: number | null;
  endStack: number | null;
  endUid: string | null;
}

/** A slot index or stack position: an integer from 0. */
export const slotOrNull = (v: unknown): number | null => (Number.isInteger(v) && (v as number) >= 0 ? (v as number) : null);
export const uidOrNull = (v: unknown): string | null => (typeof v === "string" && v !== "" ? v : null);
const listOf = <T>(v: unknown, read: (x: unknown) => T): T[] => (Array.isArray(v) ? v.map(read) : []);

/** The middle steps, leaving out (with their stack positions) entries that are not slot indices. */
function readSteps(steps: unknown, stacks: unknown, uids: unknown): Pick<Anchors, "steps" | "stepStacks" | "stepUids"> {
  const slots = listOf(steps, slotOrNull);
  const keep = (_: unknown, n: number) => n >= slots.length || slots[n] !== null;
  return {
    steps: slots.filter((slot): slot is number => slot !== null),
    stepStacks: listOf(stacks, slotOrNull).filter(keep),
    stepUids: listOf(uids, uidOrNull).filter(keep),
  };
}

export function readAnchors(kind: ArcKind, item: ArcItem): Anchors {
  const f = anchorFields[kind];
  const raw = item as unknown as Record<string, unknown>;
  return {
    start: slotOrNull(raw[f.start]),
    startStack: slotOrNull(raw.stackIdx),
    startUid: uidOrNull(raw.cardUid),
    ...readSteps(raw[f.steps], raw[f.stepStacks], raw.stageCardUids),
    end: slotOrNull(raw[f.end]),
    endStack: slotOrNull(raw[f.endStack]),
    endUid: uidOrNull(raw.endCardUid),
  };
}

/** The item with the given anchors written back under its own field names. */
export function writeAnchors<T extends ArcItem>(kind: ArcKind, item: T, anchors: Anchors): T {
  const f = anchorFields[kind];
  return {
    ...item,
    [f.start]: anchors.start,
    stackIdx: anchors.startStack,
    cardUid: anchors.startUid,
    [f.steps]: [...anchors.steps],
    [f.stepStacks]: anchors.steps.length > 0 ? anchors.steps.map((_, n) => anchors.stepStacks[n] ?? null) : null,
    stageCardUids: anchors.stepUids.length > 0 ? [...anchors.stepUids] : null,
    [f.end]: anchors.end,
    [f.endStack]: anchors.endStack,
    endCardUid: anchors.endUid,
  };
}

/** The anchors with step n (its slot, stack position and uid) taken out. */
export function removeStep(anchors: Anchors, n: number): Anchors {
  const drop = <T>(list: readonly T[]) => list.filter((_, m) => m !== n);
  return { ...anchors, steps: drop(anchors.steps), stepStacks: drop(anchors.stepStacks), stepUids: drop(anchors.stepUids) };
}

/** A new step after the current ones, before the uids of departed cards. */
export function addStep(anchors: Anchors, slot: number, stack: number | null, uid: string | null): Anchors {
  const at = anchors.steps.length;
  const head = Array.from({ length: at }, (_, n) => anchors.stepUids[n] ?? null);
  const departed = anchors.stepUids.slice(at);
  const uids = uid === null && departed.length === 0 ? anchors.stepUids : [...head, uid, ...departed];
  return {
    ...anchors,
    steps: [...anchors.steps, slot],
    stepStacks: [...anchors.steps.map((_, n) => anchors.stepStacks[n] ?? null), stack],
    stepUids: uids,
  };
}
