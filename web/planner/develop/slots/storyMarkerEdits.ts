// Story-marker edits of the active board: each returns the new marker list.

import { displayModel } from "../../board/displayModel";
import { lastMarkerColor, newStoryMarker } from "../../board/storyMarkers";
import type { StoryMarker } from "../../records/boardRecord";
import type { PlannerStoreHandle } from "../../store/plannerStore";
import type { PageViewStore } from "../../panels/pageView";

type Markers = readonly StoryMarker[];

const changed = (markers: Markers, id: string, patch: Partial<StoryMarker>): StoryMarker[] =>
  markers.map((m) => (m.id === id ? { ...m, ...patch } : m));

/** A "Day 1" marker after the last slot (`displayLength`); gives the list and the new marker. */
function appendMarker(markers: Markers, displayLength: number, color: string): { markers: StoryMarker[]; added: StoryMarker } {
  const added = newStoryMarker(displayLength, color);
  return { markers: [...markers, added], added };
}

export const relabelMarker = (markers: Markers, id: string, label: string) => changed(markers, id, { label });
export const recolorMarker = (markers: Markers, id: string, color: string) => changed(markers, id, { color });
export const removeMarker = (markers: Markers, id: string): StoryMarker[] => markers.filter((m) => m.id !== id);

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
