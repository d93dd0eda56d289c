// The "Orphan Scenes" track, which collects scenes that belong to no track
// yet: making room in it, and the loose scenes the character, location and
// arc tools create there.

import { orphanScenesTitle } from "../records/boardIndexes";
import { cardHexColor } from "../records/cardColor";
import type { PlannerState } from "../store/plannerStore";
import { orphanTrack, placeCard, withSlotValues } from "./boardValues";
import { applySlotMap, insertionMap, type SlotValues } from "./indexMap";
import type { OrphanSceneRequest } from "./orphanSceneRequest";
import { blankSceneCard, type BoardChange } from "./slotOperations";
import { trackSpans } from "./tracks";

const linkColors: Readonly<Record<string, string>> = {
  clash: "#ef4444",
  complement: "#22c55e",
  mirror: "#8b5cf6",
  trigger: "#f59e0b",
};
const defaultSceneColor = "#6366f1";

/** Where a new "Orphan Scenes" slot goes: a new track at 0 (or at the end of an untitled board), else the track's end. */
function orphanSlotPlace(state: PlannerState): { at: number; titled: boolean } {
  const length = state.board.slots.length;
  const tracks = trackSpans(state.board.chapterTitles, length);
  const orphans = orphanTrack(tracks);
  if (orphans) return { at: orphans.slotIndices[orphans.slotIndices.length - 1] + 1, titled: false };
  const hasTitles = tracks.some((t) => t.title !== null);
  return { at: hasTitles ? 0 : length, titled: true };
}

function insertOrphanSlot(state: PlannerState, values: SlotValues): { change: BoardChange; slot: number } {
  const { at, titled } = orphanSlotPlace(state);
  const added = new Map([[at, titled ? { ...values, chapterTitles: orphanScenesTitle } : values]]);
  return { change: applySlotMap(state, insertionMap(state.board.slots.length, at), added), slot: at };
}

/** `ensureOrphanScenes`: one more slot in the "Orphan Scenes" track, which is made when missing. */
export function ensureOrphanScenes(state: PlannerState, withBlankCard = true): BoardChange {
  return insertOrphanSlot(state, withBlankCard ? { slots: placeCard(blankSceneCard()) } : {}).change;
}

/** The note of a loose scene: its premise, a blank line, and the tag naming where it came from. */
function orphanSceneNote(request: OrphanSceneRequest): string {
  const tag = request.noteTag ?? `[CMM — ${request.linkType || "scene"}]`;
  return `${request.premise}\n\n${tag}`;
}

function orphanSceneColor(request: OrphanSceneRequest): string {
  return cardHexColor(request.color) ?? linkColors[request.linkType ?? ""] ?? defaultSceneColor;
}

/**
 * `addOrphanScene`: a scene made from the request in the first empty slot of
 * the "Orphan Scenes" track, or in a new slot at its end (the track is made
 * when missing). Gives the change and the scene's slot.
 */
export function addOrphanScene(state: PlannerState, request: OrphanSceneRequest): { change: BoardChange; slot: number } {
  const values: SlotValues = {
    slots: placeCard(blankSceneCard()),
    slotTitles: request.name || null,
    slotNotes: orphanSceneNote(request),
    slotChars: [...request.chars],
    statuses: "draft1",
    beatDescs: request.premise.replace(/[\r\n]+/g, " ").trim().slice(0, 200) || null,
    sceneColors: orphanSceneColor(request),
  };
  if (request.date) values.slotDateValues = request.date;
  const orphans = orphanTrack(trackSpans(state.board.chapterTitles, state.board.slots.length));
  const empty = orphans?.slotIndices.find((i) => state.board.slots[i] === null);
  if (empty !== undefined) return { change: { board: withSlotValues(state.board, empty, values) }, slot: empty };
  return insertOrphanSlot(state, values);
}
