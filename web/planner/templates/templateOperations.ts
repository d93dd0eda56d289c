// Turning a template's beats into slots: as a new track of the active board,
// into the active track, or as a new board. Every beat slot holds its own
// placed copy of the blank scene card; the beat's Tension and Speed are the
// slot's override, so the cached card record stays as it is.

import { orphanTrack, placeCard, withSlotValues } from "../board/boardValues";
import { applySlotMap, insertionMap, slotMap, type SlotValues } from "../board/indexMap";
import { blankSceneCard, type BoardChange } from "../board/slotOperations";
import { trackSpans, type TrackSpan } from "../board/tracks";
import { createBoard, type Board } from "../records/boardRecord";
import { blankSceneCardId } from "../records/cardIdentity";
import type { PlannerState } from "../store/plannerStore";
import { beatOverride, perBeat, type StoryTemplate } from "./storyTemplate";

/** What beat n writes into its slot: a blank card, the beat title, its description and its override. */
function beatSlotValues(template: StoryTemplate, n: number): SlotValues {
  return {
    slots: placeCard(blankSceneCard()),
    slotTitles: template.beats[n] ?? null,
    slotSynopses: template.beatDescriptions?.[n] ?? null,
    slotSwt: beatOverride(template, n),
  };
}

const hasTitles = (titles: readonly (string | null)[]) => titles.some((t) => t !== null && t !== undefined);

/**
 * `appendTemplateTrack`: the beats as a new track at the end of the board,
 * titled with the template's name, which becomes the active track. A board
 * without titles first gets "Track 1" on slot 0.
 */
export function appendTemplateTrack(state: PlannerState, template: StoryTemplate): BoardChange {
  const length = state.board.slots.length;
  const count = template.slots;
  if (count <= 0) return null;
  let board = state.board;
  if (length > 0 && !hasTitles(board.chapterTitles.slice(0, length))) board = withSlotValues(board, 0, { chapterTitles: "Track 1" });
  const added = new Map<number, SlotValues>();
  for (let n = 0; n < count; n++) added.set(length + n, beatSlotValues(template, n));
  added.set(length, { ...added.get(length), chapterTitles: template.name });
  const identity = Array.from({ length }, (_, i) => i);
  const next = applySlotMap({ ...state, board }, slotMap(identity, length + count), added);
  const tracks = trackSpans(next.board.chapterTitles, next.board.slots.length);
  return { ...next, activeTrackIdx: tracks.length - 1 };
}

/**
 * `insertTemplate`: the beats written into the active track from `start`.
 * Empty slots (no card, no title) take a beat each, keeping their other
 * fields; from the first slot with a card or a title, or from `trackEnd`,
 * the remaining beats are inserted as new slots, so every scene there moves
 * after them. A track title on the slot where the insertion begins stays at
 * the start of the track.
 */
export function insertTemplate(state: PlannerState, template: StoryTemplate, start: number, trackEnd: number): BoardChange {
  const length = state.board.slots.length;
  const from = Math.max(0, Math.min(Math.trunc(start), length));
  const end = Math.max(from, Math.min(Math.trunc(trackEnd), length));
  if (template.slots <= 0) return null;
  const { board } = state;
  let written = 0;
  let at = from;
  let next = board;
  while (written < template.slots && at < end && board.slots[at] === null && !board.slotTitles[at]) {
    next = withSlotValues(next, at, beatSlotValues(template, written));
    written++;
    at++;
  }
  const remaining = template.slots - written;
  if (remaining === 0) return { board: next };
  const added = new Map<number, SlotValues>();
  for (let n = 0; n < remaining; n++) added.set(at + n, beatSlotValues(template, written + n));
  const trackTitle = at < end ? next.chapterTitles[at] : null;
  if (trackTitle !== null && trackTitle !== undefined) added.set(at, { ...added.get(at), chapterTitles: trackTitle });
  const moved = applySlotMap({ ...state, board: next }, insertionMap(length, at, remaining), added);
  if (trackTitle === null || trackTitle === undefined) return moved;
  return { ...moved, board: withSlotValues(moved.board!, at + remaining, { chapterTitles: null }) };
}

/**
 * Where the template dialog inserts into the board: the active track, else
 * the last titled track other than "Orphan Scenes", else the whole board.
 * The start is the remembered template start when it lies in that track,
 * else the track's first empty slot, else its first slot.
 */
export function templateInsertRange(state: PlannerState): { start: number; trackEnd: number } {
  const length = state.board.slots.length;
  const tracks = trackSpans(state.board.chapterTitles, length);
  const orphans = orphanTrack(tracks);
  const active: TrackSpan | undefined = state.activeTrackIdx === null ? undefined : tracks[state.activeTrackIdx];
  const titled = tracks.filter((t) => t.title !== null && t !== orphans);
  const track = active ?? titled[titled.length - 1];
  const slots = track ? track.slotIndices : Array.from({ length }, (_, i) => i);
  const trackEnd = slots.length > 0 ? slots[slots.length - 1] + 1 : length;
  const remembered = state.templateStartSlot;
  const start =
    remembered !== null && slots.includes(remembered)
      ? remembered
      : slots.find((i) => state.board.slots[i] === null) ?? slots[0] ?? length;
  return { start, trackEnd };
}

/**
 * The stored record of a board made from a template: its name, a blank card
 * per beat, the beat titles, descriptions and overrides, the template's acts
 * and guide wave, no track titles, and every other field empty.
 */
export function templateBoard(template: StoryTemplate): Board {
  const count = template.slots;
  return {
    ...createBoard(template.name, count),
    slotIds: Array.from({ length: count }, () => blankSceneCardId),
    titles: perBeat(template, template.beats),
    slotSynopses: perBeat(template, template.beatDescriptions),
    slotSwt: Array.from({ length: count }, (_, n) => beatOverride(template, n)),
    chapterTitles: Array.from({ length: count }, () => null),
    actMarkers: [...template.actMarkers],
    actLabels: template.actLabels.length > 0 ? [...template.actLabels] : null,
    guideCurve: template.guideWave ? [...template.guideWave] : null,
  };
}
