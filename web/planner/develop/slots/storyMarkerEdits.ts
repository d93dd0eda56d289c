// Story-marker edits of the active board: each returns the new marker list;
// the marker flag's own edits are also declared as board edits, with how
// each enters undo.

import { plainEdit, runBoardEdit, undoableEdit, type BoardEdit } from "../../board/boardOperations";
import { displayModel } from "../../board/displayModel";
import { lastMarkerColor, newStoryMarker } from "../../board/storyMarkers";
import type { StoryMarker } from "../../records/boardRecord";
import type { PlannerState, PlannerStoreHandle } from "../../store/plannerStore";
import type { PageViewStore } from "../../panels/pageView";

type Markers = readonly StoryMarker[];

const changed = (markers: Markers, id: string, patch: Partial<StoryMarker>): StoryMarker[] =>
  markers.map((m) => (m.id === id ? { ...m, ...patch } : m));

/** A "Day 1" marker after the last slot (`displayLength`); gives the list and the new marker. */
function appendMarker(markers: Markers, displayLength: number, color: string): { markers: StoryMarker[]; added: StoryMarker } {
  const added = newStoryMarker(displayLength, color);
  return { markers: [...markers, added], added };
}

const relabelMarker = (markers: Markers, id: string, label: string) => changed(markers, id, { label });
const recolorMarker = (markers: Markers, id: string, color: string) => changed(markers, id, { color });
const removeMarker = (markers: Markers, id: string): StoryMarker[] => markers.filter((m) => m.id !== id);

const onMarkers = (edit: (markers: Markers) => StoryMarker[]) => (s: PlannerState) => ({
  board: { ...s.board, storyMarkers: edit(s.board.storyMarkers) },
});

/** What a marker flag does: removing a marker is an undo step; its label and colour are not. */
export const markerFlagEdits = {
  relabel: (id: string, label: string): BoardEdit => plainEdit(onMarkers((m) => relabelMarker(m, id, label))),
  recolor: (id: string, color: string): BoardEdit => plainEdit(onMarkers((m) => recolorMarker(m, id, color))),
  remove: (id: string): BoardEdit => undoableEdit(onMarkers((m) => removeMarker(m, id))),
};

/** A marker flag's label editing and removal, the same on the board and in the Chapters view. */
export function markerFlagHandlers(store: PlannerStoreHandle, viewStore: PageViewStore) {
  return {
    onStartEdit: (id: string) => viewStore.patch({ editingMarkerId: id }),
    onEndEdit: (id: string, label: string | null) => {
      viewStore.patch({ editingMarkerId: null });
      if (label !== null) runBoardEdit(store, markerFlagEdits.relabel(id, label));
    },
    onRemove: (id: string) => runBoardEdit(store, markerFlagEdits.remove(id)),
  };
}

/** Moves a marker to stand before slot `position` (a new one when `id` is null); it no longer sits inside a stack. */
export function placeMarker(markers: Markers, id: string | null, position: number, color: string): StoryMarker[] {
  if (id === null) return [...markers, newStoryMarker(position, color)];
  return markers.map((m) => {
    if (m.id !== id) return m;
    const { stackPos: _stackPos, ...rest } = m;
    return { ...rest, position };
  });
}

/** The markers standing before a slot, in list order. */
export const markersAt = (markers: Markers, position: number) => markers.filter((m) => m.position === position);

/** The Marker tile's click: a "Day 1" marker in the current colour after the last slot, its label open for editing. */
export function addMarkerAtEnd(store: PlannerStoreHandle, view: PageViewStore): void {
  const { board } = store.get();
  const { markers, added } = appendMarker(board.storyMarkers, displayModel(board).length, lastMarkerColor());
  store.set({ board: { ...board, storyMarkers: markers } });
  view.patch({ editingMarkerId: added.id });
}
