// What the three arc panels compute from their list: which items pass the
// filters, their status groups and character sub-groups, the header badge,
// the "Boards" chips, new items, and the middle-step chips with their edits.

import { addStep, removeStep, type Anchors } from "../records/arcAnchors";
import type { CardUidMap } from "../store/cardUids";
import { belongsToBoard, isClosedArcStatus, panelArcId, type ArcItem, type ArcKind } from "../records/arcRecords";

export interface ArcFilters {
  /** "all" or a type. */
  type: string;
  /** "all" or a status. */
  status: string;
  chars: readonly string[];
}

export const noFilters: ArcFilters = { type: "all", status: "all", chars: [] };

export function passesFilters(item: ArcItem, filters: ArcFilters): boolean {
  if (filters.type !== "all" && item.type !== filters.type) return false;
  if (filters.status !== "all" && item.status !== filters.status) return false;
  if (filters.chars.length === 0) return true;
  return (item.charNames ?? []).some((name) => filters.chars.includes(name));
}

export type StatusGroupKey = "open" | "closed" | "dropped";

/** Dropped, closed (answered, paid off, resolved) or, for any other status, open. */
function statusGroupOf(status: string): StatusGroupKey {
  if (status === "dropped") return "dropped";
  return isClosedArcStatus(status) ? "closed" : "open";
}

/** The status groups in their order, each with its items in list order; empty groups left out. */
export function statusGroups<T extends ArcItem>(items: readonly T[]): { key: StatusGroupKey; items: T[] }[] {
  const keys: StatusGroupKey[] = ["open", "closed", "dropped"];
  return keys
    .map((key) => ({ key, items: items.filter((item) => statusGroupOf(item.status) === key) }))
    .filter((group) => group.items.length > 0);
}

const unassigned = "Unassigned";

export interface CharacterSplit<T> {
  /** Items whose type is not "character", in list order. */
  others: T[];
  /** Items of type "character". */
  characterItems: T[];
  /** One sub-group per character in order of first appearance; "Unassigned" for items without characters. */
  byCharacter: { name: string; items: T[] }[];
}

export function characterSplit<T extends ArcItem>(items: readonly T[]): CharacterSplit<T> {
  const others = items.filter((item) => item.type !== "character");
  const characterItems = items.filter((item) => item.type === "character");
  const groups = new Map<string, T[]>();
  for (const item of characterItems) {
    const names = (item.charNames ?? []).length > 0 ? [...new Set(item.charNames)] : [unassigned];
    for (const name of names) groups.set(name, [...(groups.get(name) ?? []), item]);
  }
  return { others, characterItems, byCharacter: [...groups].map(([name, list]) => ({ name, items: list })) };
}

/** Open items: of the whole list for questions and plants, of the filtered list for knowledge. */
export function openBadgeCount(kind: ArcKind, all: readonly ArcItem[], shown: readonly ArcItem[]): number {
  return (kind === "kn" ? shown : all).filter((item) => !isClosedArcStatus(item.status)).length;
}

/**
 * The boards after a click on one board's chip: from the stored list when it
 * is not empty, else from every board; a list left without boards becomes
 * every board.
 */
export function toggledBoards(item: ArcItem, boardId: string, allBoardIds: readonly string[]): string[] {
  const from = item.plannerIds && item.plannerIds.length > 0 ? item.plannerIds : allBoardIds;
  const next = from.includes(boardId) ? from.filter((id) => id !== boardId) : [...from, boardId];
  return next.length > 0 ? next : [...allBoardIds];
}

export const boardChipOn = (item: ArcItem, boardId: string) => belongsToBoard(item, boardId);

/** A new item of the kind with its defaults; on the active board when one is given. */
export function newPanelItem(kind: ArcKind, activeId?: string | null): ArcItem {
  const common = { id: panelArcId(kind), status: "open", notes: "", stackIdx: null, cardUid: null, endCardUid: null };
  const boards = activeId ? { plannerIds: [activeId] } : {};
  if (kind === "sq") return { ...common, text: "", type: "central", stages: [], raisedAt: null, answeredAt: null, ...boards };
  if (kind === "pp") return { ...common, name: "", type: "object", appearances: [], plantedAt: null, payoffAt: null, ...boards };
  return { ...common, name: "", type: "reveal", stages: [], raisedAt: null, resolvedAt: null, ...boards };
}

export interface CardPlace {
  slot: number;
  stack: number | null;
}

/** `sceneRefKey`: "<slot>" for a primary card, "<slot>.<stack>" for a card in a stack. */
export const sceneRefKey = (place: CardPlace) => (place.stack === null ? String(place.slot) : `${place.slot}.${place.stack}`);

export interface StepChip extends CardPlace {
  /** The step's index in the stored lists. */
  index: number;
}

/** Where an anchor's card is now: where its uid is, else its stored place. */
function placeOf(uid: string | null, slot: number, stack: number | null, positions: CardUidMap | undefined): CardPlace {
  const live = uid !== null ? positions?.get(uid) : undefined;
  return live ? { slot: live.slotIdx, stack: live.stackIdx } : { slot, stack };
}

/** The middle steps as chips, sorted by slot and then stack position, primary cards first. */
export function stepChips(anchors: Anchors, positions?: CardUidMap): StepChip[] {
  return anchors.steps
    .map((slot, index) => ({ index, ...placeOf(anchors.stepUids[index] ?? null, slot, anchors.stepStacks[index] ?? null, positions) }))
    .sort((a, b) => a.slot - b.slot || (a.stack ?? -1) - (b.stack ?? -1));
}

/** The option keys a new middle step may not take: every middle step, the start and the end. */
export function takenStepKeys(anchors: Anchors, positions?: CardUidMap): string[] {
  const keys = stepChips(anchors, positions).map(sceneRefKey);
  if (anchors.start !== null) keys.push(sceneRefKey(placeOf(anchors.startUid, anchors.start, anchors.startStack, positions)));
  if (anchors.end !== null) keys.push(sceneRefKey(placeOf(anchors.endUid, anchors.end, anchors.endStack, positions)));
  return keys;
}

/** A middle step appended at a place, unless a step is there already. */
export function withStepAt(anchors: Anchors, place: CardPlace, uid: string | null, positions?: CardUidMap): Anchors {
  const key = sceneRefKey(place);
  if (stepChips(anchors, positions).some((chip) => sceneRefKey(chip) === key)) return anchors;
  return addStep(anchors, place.slot, place.stack, uid);
}

/** The middle step of a chip taken out of every parallel list. */
export const withoutChip = (anchors: Anchors, chip: StepChip) => removeStep(anchors, chip.index);
