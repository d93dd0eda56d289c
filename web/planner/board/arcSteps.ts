// Building a missing step of an arc from the arcs overview: a placeholder
// scene on the "Orphan Scenes" track, to which the step is then anchored.

import {
  arcListOf,
  arcTypeColor,
  type ArcItem,
  type ArcKind,
  type ArcLists,
  type KnowledgeItem,
  type PlantPayoff,
  type StoryQuestion,
} from "../records/arcRecords";
import { addStep, readAnchors, writeAnchors, type Anchors } from "../records/arcAnchors";
import type { AddOrphanScene, OrphanSceneRequest } from "./orphanSceneRequest";

/** "start", "end", or any other value for a middle step. */
export type ArcStep = "start" | "end" | string;

const stepWords: Readonly<Record<ArcKind, { start: string; end: string; middle: string }>> = {
  pp: { start: "PLANT", end: "PAYOFF", middle: "APPEARS" },
  sq: { start: "RAISED", end: "ANSWERED", middle: "DEVELOPS" },
  kn: { start: "INTRODUCED", end: "RESOLVED", middle: "ACTIVE" },
};

const untitled: Readonly<Record<ArcKind, string>> = {
  pp: "Untitled plant",
  sq: "Untitled question",
  kn: "Untitled knowledge",
};

const role = (step: ArcStep) => (step === "start" || step === "end" ? step : "middle");

function itemName(kind: ArcKind, item: ArcItem): string {
  return kind === "sq" ? (item as StoryQuestion).text : (item as PlantPayoff | KnowledgeItem).name;
}

/** The placeholder scene for one step of an item. */
export function arcStepScene(kind: ArcKind, item: ArcItem, step: ArcStep): OrphanSceneRequest {
  const name = (itemName(kind, item) ?? "").trim() || untitled[kind];
  const tag = kind === "pp" ? "Plant & Payoff" : kind === "sq" ? "Story Question" : "Knowledge";
  return {
    name: `${stepWords[kind][role(step)]}: ${name}`,
    premise: item.notes ?? "",
    chars: [...(item.charNames ?? [])],
    noteTag: `[${tag}: ${name}]`,
    color: arcTypeColor(kind, item.type),
  };
}

/**
 * The item anchored at a new scene's slot. The anchor's uid is cleared so
 * that the bind rule gives it the new card's uid (an old uid would pull the
 * anchor back to its old card). Knowledge steps are kept in slot order.
 */
export function anchorArcStep<T extends ArcItem>(kind: ArcKind, item: T, step: ArcStep, slot: number): T {
  const anchors = readAnchors(kind, item);
  if (step === "start") return writeAnchors(kind, item, { ...anchors, start: slot, startStack: null, startUid: null });
  if (step === "end") return writeAnchors(kind, item, { ...anchors, end: slot, endStack: null, endUid: null });
  const added = addStep(anchors, slot, null, null);
  return writeAnchors(kind, item, kind === "kn" ? stepsInSlotOrder(added) : added);
}

/** The steps sorted by slot, each with its stack position and uid; departed uids stay behind them. */
function stepsInSlotOrder(anchors: Anchors): Anchors {
  const count = anchors.steps.length;
  const steps = anchors.steps
    .map((slot, n) => ({ slot, stack: anchors.stepStacks[n] ?? null, uid: anchors.stepUids[n] ?? null }))
    .sort((a, b) => a.slot - b.slot);
  return {
    ...anchors,
    steps: steps.map((s) => s.slot),
    stepStacks: steps.map((s) => s.stack),
    stepUids: anchors.stepUids.length === 0 ? [] : [...steps.map((s) => s.uid), ...anchors.stepUids.slice(count)],
  };
}

export interface ArcStepPage {
  lists: () => ArcLists;
  addOrphanScene: AddOrphanScene;
  /** Applies an update to the current lists, after the new scene's own state change. */
  updateLists: (update: (lists: ArcLists) => ArcLists) => void;
}

/** `buildArcStep`: creates the step's scene and anchors the item there; nothing when the item is unknown. */
export function buildArcStep(kind: ArcKind, id: string, step: ArcStep, page: ArcStepPage): void {
  const listName = arcListOf[kind];
  const item = (page.lists()[listName] as readonly ArcItem[]).find((entry) => entry.id === id);
  if (!item) return;
  const slot = page.addOrphanScene(arcStepScene(kind, item, step));
  if (slot === null || slot === undefined) return;
  page.updateLists((lists) => ({
    ...lists,
    [listName]: (lists[listName] as readonly ArcItem[]).map((entry) =>
      entry.id === id ? anchorArcStep(kind, entry, step, slot) : entry,
    ),
  }));
}
