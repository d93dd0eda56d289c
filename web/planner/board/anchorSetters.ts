// The page callbacks that anchor an arc item to a card: start and end
// anchors of plants and questions, and toggling a middle step. Each works on
// the item's list and gives a new list (the same one when the id is unknown).

import type { ArcItem, ArcKind, PlantPayoff, StoryQuestion } from "../records/arcRecords";
import { followAnchors } from "./arcAnchoring";
import { addStep, readAnchors, removeStep, writeAnchors, type Anchors } from "../records/arcAnchors";
import type { CardUidMap } from "../store/cardUids";

function updateItem<T extends ArcItem>(list: readonly T[], id: string, update: (item: T) => T): readonly T[] {
  const index = list.findIndex((item) => item.id === id);
  if (index < 0) return list;
  const next = [...list];
  next[index] = update(list[index]);
  return next;
}

/** Sets an item's start or end to a card; the stack position goes to that anchor's own stack field. */
export function setArcAnchor<T extends ArcItem>(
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
  return updateItem(list, id, (item) => setArcAnchor("pp", field === "plantedAt" ? "start" : "end", item, slot, stack, uid));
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
  return updateItem(list, id, (item) => setArcAnchor("sq", field === "raisedAt" ? "start" : "end", item, slot, stack, uid));
}

/**
 * Adds a middle step at a card, or removes it when it is there. With a uid
 * the step uids decide, and the steps become the places of the listed uids
 * on the board. Without one the slot is toggled; the bind rule gives a new
 * step the uid of its card.
 */
function toggleStep<T extends ArcItem>(kind: ArcKind, item: T, slot: number, uid: string | null | undefined, map: CardUidMap): T {
  let anchors = readAnchors(kind, item);
  if (uid) {
    const at = anchors.stepUids.indexOf(uid);
    if (at >= 0) {
      anchors = at < anchors.steps.length ? removeStep(anchors, at) : { ...anchors, stepUids: anchors.stepUids.filter((u) => u !== uid) };
    } else {
      const pos = map.get(uid);
      anchors = addStep(anchors, pos?.slotIdx ?? slot, pos ? pos.stackIdx : null, uid);
    }
    return writeAnchors(kind, item, followAnchors(anchors, map));
  }
  if (anchors.steps.includes(slot)) {
    for (let n = anchors.steps.length - 1; n >= 0; n--) if (anchors.steps[n] === slot) anchors = removeStep(anchors, n);
    return writeAnchors(kind, item, anchors);
  }
  return writeAnchors(kind, item, addStep(anchors, slot, null, null));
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
