// Operations on whole tracks of the active board: adding, removing and
// clearing a track, and the drawing order of the titled tracks. Each is a
// pure function from the page state to its change (null when nothing
// happens); slot moves go through the index map.

import { orphanScenesTitle } from "../records/boardIndexes";
import type { PlannerState } from "../store/plannerStore";
import { orphanTrack, withSlotValues } from "./boardValues";
import { applySlotMap, slotMap, type SlotValues } from "./indexMap";
import { clearSlotAnchors, emptySlot, type BoardChange } from "./slotOperations";
import { reconcileTrackOrder } from "./trackOrder";
import { trackSpans } from "./tracks";

const slotCount = (state: PlannerState) => state.board.slots.length;
const tracksOf = (state: PlannerState) => trackSpans(state.board.chapterTitles, slotCount(state));

/** "Track n" from n on, raised while a track of the board already has that name. */
function freeTrackName(titles: readonly (string | null | undefined)[], n: number): string {
  const used = new Set(titles.filter((t): t is string => typeof t === "string"));
  while (used.has(`Track ${n}`)) n++;
  return `Track ${n}`;
}

/**
 * `addTrack`: a new track of empty slots at the end of the board, as long as
 * the last track (or the whole board when it has no titles), which becomes
 * the active track. A board without titles first gets "Track 1" on slot 0.
 */
export function addTrack(state: PlannerState): BoardChange {
  const length = slotCount(state);
  const titled = state.board.chapterTitles.slice(0, length).flatMap((t, i) => (t !== null && t !== undefined ? [i] : []));
  let board = state.board;
  if (titled.length === 0 && length > 0) board = withSlotValues(board, 0, { chapterTitles: "Track 1" });
  const lastStart = titled.length > 0 ? titled[titled.length - 1] : 0;
  const count = Math.max(1, length - lastStart);
  const n = titled.length === 0 && length > 0 ? 2 : titled.length + 1;
  const title = freeTrackName(board.chapterTitles, n);
  const to = Array.from({ length }, (_, i) => i);
  const added = new Map<number, SlotValues>([[length, { chapterTitles: title }]]);
  const next = applySlotMap({ ...state, board }, slotMap(to, length + count), added);
  const tracks = trackSpans(next.board.chapterTitles, next.board.slots.length);
  return { ...next, activeTrackIdx: tracks.length - 1 };
}

export type RemoveTrackMode = "deleteScenes" | "keepScenes";

/** What the remove-track question showed: the track's first slot and its title. */
export interface TrackIdentity {
  firstSlot: number;
  title: string | null;
}

/** The track at an index as the remove-track question names it. */
export function trackIdentity(state: PlannerState, trackIndex: number): TrackIdentity | null {
  const track = tracksOf(state)[trackIndex];
  return track ? { firstSlot: track.slotIndices[0], title: track.title } : null;
}

/**
 * `removeTrack`: the track's slots are removed ("deleteScenes") or moved to
 * the end of the "Orphan Scenes" track without their track titles, chapter
 * and act tags ("keepScenes"; at the end of the board as a new "Orphan
 * Scenes" track when there is none or the track is that one). Markers
 * standing before removed slots go with them. With `expected`, nothing
 * happens unless the track is still the one the question showed.
 */
export function removeTrack(state: PlannerState, trackIndex: number, mode: RemoveTrackMode, expected?: TrackIdentity): BoardChange {
  const tracks = tracksOf(state);
  const track = tracks[trackIndex];
  if (!track) return null;
  if (expected && (expected.firstSlot !== track.slotIndices[0] || expected.title !== track.title)) return null;
  const inTrack = new Set(track.slotIndices);
  const rest = Array.from({ length: slotCount(state) }, (_, i) => i).filter((i) => !inTrack.has(i));
  let order = rest;
  let newOrphanTitle = false;
  if (mode === "keepScenes") {
    const orphans = orphanTrack(tracks);
    if (!orphans || orphans === track) {
      order = [...rest, ...track.slotIndices];
      newOrphanTitle = true;
    } else {
      const after = rest.indexOf(orphans.slotIndices[orphans.slotIndices.length - 1]) + 1;
      order = [...rest.slice(0, after), ...track.slotIndices, ...rest.slice(after)];
    }
  }
  const to: (number | null)[] = Array.from({ length: slotCount(state) }, () => null);
  order.forEach((old, i) => (to[old] = i));
  const markers = state.board.storyMarkers.filter((m) => !(mode === "deleteScenes" && inTrack.has(m.position)));
  const next = applySlotMap({ ...state, board: { ...state.board, storyMarkers: markers } }, slotMap(to, order.length));
  let board = next.board;
  if (mode === "keepScenes") {
    for (const old of track.slotIndices) {
      board = withSlotValues(board, to[old]!, { chapterTitles: null, slotChapterTags: null, slotActTags: null });
    }
    if (newOrphanTitle) board = withSlotValues(board, to[track.slotIndices[0]]!, { chapterTitles: orphanScenesTitle });
  }
  return { ...next, board, activeTrackIdx: null };
}

/**
 * `clearTrack`: the active track keeps its first slot, emptied but for its
 * title, and loses its other slots; without an active track every slot goes.
 * Chapters that no slot or stacked card outside the cleared range carries
 * leave the chapter order.
 */
export function clearTrack(state: PlannerState): BoardChange {
  const length = slotCount(state);
  const track = state.activeTrackIdx === null ? undefined : tracksOf(state)[state.activeTrackIdx];
  const cleared = new Set(track ? track.slotIndices : Array.from({ length }, (_, i) => i));
  const kept = track ? track.slotIndices[0] : null;
  const to: (number | null)[] = [];
  let n = 0;
  for (let i = 0; i < length; i++) to.push(cleared.has(i) && i !== kept ? null : n++);
  const { board } = state;
  const carried = new Set<string>();
  for (let i = 0; i < length; i++) {
    if (cleared.has(i)) continue;
    if (board.slotChapterTags[i]) carried.add(board.slotChapterTags[i]!);
    for (const tag of board.stackChapterTags[i] ?? []) if (tag) carried.add(tag);
  }
  const withAnchors = kept === null ? state : { ...state, records: clearSlotAnchors(state, kept) };
  const next = applySlotMap(withAnchors, slotMap(to, n));
  const emptied = kept === null ? next.board : emptySlot(next.board, to[kept]!);
  return {
    ...next,
    board: { ...emptied, chapterOrder: emptied.chapterOrder.filter((name) => carried.has(name)) },
  };
}

/**
 * `reorderTracks`: title `dragged` takes the place of title `target` in the
 * drawing order; nothing when either is missing or they are the same.
 */
export function reorderTracks(state: PlannerState, dragged: string, target: string): BoardChange {
  if (dragged === target) return null;
  const order = [...reconcileTrackOrder(state.trackOrder, tracksOf(state))];
  const from = order.indexOf(dragged);
  const to = order.indexOf(target);
  if (from === -1 || to === -1) return null;
  order.splice(from, 1);
  order.splice(to, 0, dragged);
  return { trackOrder: order };
}

/** A track's title taken off its first slot (the "Orphan Scenes" label); its scenes stay where they are. */
export function removeTrackLabel(state: PlannerState, trackIndex: number, expected?: TrackIdentity): BoardChange {
  const track = tracksOf(state)[trackIndex];
  if (!track || track.chapterIdx === null) return null;
  if (expected && (expected.firstSlot !== track.slotIndices[0] || expected.title !== track.title)) return null;
  return {
    board: withSlotValues(state.board, track.chapterIdx, { chapterTitles: null }),
    activeTrackIdx: state.activeTrackIdx === trackIndex ? null : state.activeTrackIdx,
  };
}
