// The page callbacks that anchor an arc item to a card: start and end
// anchors of plants and questions, and toggling a middle step. Each works on
// the item's list and gives a new list (the same one when the id is unknown).

import type { ArcItem, ArcKind, PlantPayoff, StoryQuestion } from "../arcs/arcRecords";
import { readAnchors, stepIndexOfUids, writeAnchors, type Anchors } from "./arcAnchoring";
import type { CardUidMap } from "./cardUids";

function updateItem<T extends ArcItem>(list: readonly T[], id: string, update: (item: T) => T): readonly T[] {
  const index = list.findIndex((item) => item.id === id);
  if (index < 0) return list;
  const next = [...list];
  next[index] = update(list[index]);
  return next;
}

function setAnchor<T extends ArcItem>(
  kind: ArcKind,
  role: "start" | "end",
  item: T,
  slot: number | null,
  stack: number | null,
  uid: string | null | undefined,
): T {
  const anchors = readAnchors(kind, item);
  const next: Anchors =
    role === "start"
      ? { ...anchors, start: slot, startStack: slot === null ? anchors.startStack : stack, startUid: slot === null ? null : (uid ?? null) }
      : { ...anchors, end: slot, endStack: slot === null ? anchors.endStack : stack, endUid: slot === null ? null : (uid ?? null) };
  return writeAnchors(kind, item, next);
}

/**
 * Sets the plant's "plantedAt" or "payoffAt" to a card. The stack position
 * goes with the anchor it belongs to: `stackIdx` for the plant, the payoff's
 * own stack field for the payoff.
 */
export function setPlantPayoffAnchor(
  list: readonly PlantPayoff[],
  id: string,
  field: "plantedAt" | "payoffAt",
  slot: number | null,
  stack: number | null,
  uid: string | null | undefined,
): readonly PlantPayoff[] {
  return updateItem(list, id, (item) => setAnchor("pp", field === "plantedAt" ? "start" : "end", item, slot, stack, uid));
}

/** Sets the question's "raisedAt" or "answeredAt" to a card, as for plants. */
export function setStoryQuestionAnchor(
  list: readonly StoryQuestion[],
  id: string,
  field: "raisedAt" | "answeredAt",
  slot: number | null,
  stack: number | null,
  uid: string | null | undefined,
): readonly StoryQuestion[] {
  return updateItem(list, id, (item) => setAnchor("sq", field === "raisedAt" ? "start" : "end", item, slot, stack, uid));
}

/**
 * Adds a middle step at a card, or removes it when it is there. With a uid
 * the step uids decide and the steps become the places of the listed uids
 * that are on the board. Without one the slot is toggled, and a removed
 * slot takes its uid and stack entries with it, so that no uid brings it back.
 */
function toggleStep<T extends ArcItem>(kind: ArcKind, item: T, slot: number, uid: string | null | undefined, map: CardUidMap): T {
  const anchors = readAnchors(kind, item);
  if (uid) {
    const uids = anchors.stepUids.includes(uid) ? anchors.stepUids.filter((u) => u !== uid) : [...anchors.stepUids, uid];
    const places = uids.flatMap((u) => {
      const pos = u !== null ? map.get(u) : undefined;
      return pos ? [pos] : [];
    });
    return writeAnchors(kind, item, {
      ...anchors,
      stepUids: uids,
      steps: places.map((p) => p.slotIdx),
      stepStacks: places.map((p) => p.stackIdx),
    });
  }
  if (anchors.steps.includes(slot)) {
    const removed = new Set(anchors.steps.flatMap((s, n) => (s === slot ? [n] : [])));
    const stepOf = stepIndexOfUids(anchors, map);
    return writeAnchors(kind, item, {
      ...anchors,
      steps: anchors.steps.filter((_, n) => !removed.has(n)),
      stepStacks: anchors.steps.map((_, n) => anchors.stepStacks[n] ?? null).filter((_, n) => !removed.has(n)),
      stepUids: anchors.stepUids.filter((_, n) => !removed.has(stepOf[n] ?? -1)),
    });
  }
  // The bind rule gives the new step the uid of its card.
  return writeAnchors(kind, item, {
    ...anchors,
    steps: [...anchors.steps, slot],
    stepStacks: [...anchors.steps.map((_, n) => anchors.stepStacks[n] ?? null), null],
  });
}

export function togglePlantAppearance(
  list: readonly PlantPayoff[],
  id: string,
  slot: number,
  uid: string | null | undefined,
  map: CardUidMap,
): readonly PlantPayoff[] {
  return updateItem(list, id, (item) => toggleStep("pp", item, slot, uid, map));
}

export function toggleQuestionStage(
  list: readonly StoryQuestion[],
  id: string,
  slot: number,
  uid: string | null | undefined,
  map: CardUidMap,
): readonly StoryQuestion[] {
  return updateItem(list, id, (item) => toggleStep("sq", item, slot, uid, map));
}
