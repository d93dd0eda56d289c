// The Location Engine side panel: the story's locations as a list that also
// sets the board's location filter, and one location's profile (photo and
// answers to the eight questions) in the panel's full state.

import { useRef } from "react";
import { EngineFrame, useEngineSelection, usePendingLink } from "./EngineFrame";
import type { LocationEngineProps } from "./locationEngineProps";
import { LocationDetail } from "./LocationDetail";
import { LocationList } from "./LocationList";
import { profileOf } from "./locationProfiles";
import type { LocationEntry, LocationProfile } from "../records/locationRecords";
import { addSceneRef, removeEntry, restoreEntry, updateEntry } from "./profileEdits";
import { useDeleteWithUndo } from "./useDeleteWithUndo";

export type { LocationEngineProps } from "./locationEngineProps";

/** A scene made for an answer, linked once the profiles show the new board. */
interface PendingLink {
  name: string;
  id: string;
  slot: number;
}

export function LocationEngine(props: LocationEngineProps) {
  const { state } = props;
  const { setSelected, detailed, select } = useEngineSelection(state, props.allLocations, props.onStateChange);
  const { deleteWithUndo, snackbar } = useDeleteWithUndo();
  // Changes that land later (a decoded photo, an undo) apply to the profile as it is then.
  const latest = useRef(props);
  latest.current = props;
  const change = (name: string, update: (profile: LocationProfile) => LocationProfile) =>
    latest.current.onProfileChange?.(name, update(profileOf(latest.current.locationProfiles, name)));

  const setPendingLink = usePendingLink((link: PendingLink) =>
    change(link.name, (p) => {
      const entry = p.entries.find((e) => e.id === link.id);
      return entry ? { ...p, entries: updateEntry(p.entries, entry.id, addSceneRef(entry, link.slot, null, latest.current.boardId)) } : p;
    }),
  );

  if (state === "closed") return null;

  const deleteEntry = (name: string, id: string) => {
    const { index, entry, list } = removeEntry(profileOf(props.locationProfiles, name).entries, id);
    if (!entry) return;
    deleteWithUndo(
      "Entry removed",
      () => change(name, (p) => ({ ...p, entries: list })),
      () => change(name, (p) => ({ ...p, entries: restoreEntry(p.entries, entry, index) })),
    );
  };

  const addOrphan = props.onAddOrphanScene
    ? (name: string, entry: LocationEntry) => {
        const slot = props.onAddOrphanScene?.({ name: `${name} — ${entry.text}`, premise: entry.text, chars: [], ...(entry.date ? { date: entry.date } : {}) });
        if (typeof slot === "number") setPendingLink({ name, id: entry.id, slot });
      }
    : undefined;

  return (
    <EngineFrame kind="location" state={state} panelWidth={props.panelWidth} icon="📍" title="Location Engine" onClose={() => props.onStateChange("closed")} after={snackbar}>
      {detailed ? (
        <>
          <button type="button" className="mb-2 text-xs underline" onClick={() => setSelected(null)}>
            All locations
          </button>
          <LocationDetail
            key={detailed}
            name={detailed}
            props={props}
            change={(update) => change(detailed, update)}
            onDeleteEntry={(id) => deleteEntry(detailed, id)}
            onAddOrphan={addOrphan && ((entry) => addOrphan(detailed, entry))}
            onRemoved={() => setSelected(null)}
          />
        </>
      ) : (
        <LocationList
          locations={props.allLocations}
          profiles={props.locationProfiles}
          slotLocations={props.slotLocations}
          activeFilter={props.activeFilter}
          onToggleFilter={props.onToggleFilter}
          onSelect={select}
          onAddLocation={props.onAddLocation}
        />
      )}
    </EngineFrame>
  );
}
