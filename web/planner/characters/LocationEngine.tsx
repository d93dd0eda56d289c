// The Location Engine side panel: the story's locations as a list that also
// sets the board's location filter, and one location's profile (photo and
// answers to the eight questions) in the panel's full state.

import { useEffect, useRef, useState } from "react";
import type { LocationEngineProps } from "./locationEngineProps";
import { LocationDetail } from "./LocationDetail";
import { LocationList } from "./LocationList";
import { profileOf } from "./locationProfiles";
import type { LocationEntry, LocationProfile } from "../model/locationRecords";
import { addSceneRef, removeEntry, restoreEntry, updateEntry } from "./profileEdits";
import { useDeleteWithUndo } from "./useDeleteWithUndo";

export type { LocationEngineProps } from "./locationEngineProps";

const widths = { closed: 0, partial: 268, full: 400 } as const;

/** A scene made for an answer, linked once the profiles show the new board. */
interface PendingLink {
  name: string;
  id: string;
  slot: number;
}

export function LocationEngine(props: LocationEngineProps) {
  const { state } = props;
  const [selected, setSelected] = useState<string | null>(null);
  const [pendingLink, setPendingLink] = useState<PendingLink | null>(null);
  const { deleteWithUndo, snackbar } = useDeleteWithUndo();
  // Changes that land later (a decoded photo, an undo) apply to the profile as it is then.
  const latest = useRef(props);
  latest.current = props;
  const change = (name: string, update: (profile: LocationProfile) => LocationProfile) =>
    latest.current.onProfileChange?.(name, update(profileOf(latest.current.locationProfiles, name)));

  useEffect(() => {
    if (state === "closed") setSelected(null);
  }, [state]);

  useEffect(() => {
    if (!pendingLink) return;
    setPendingLink(null);
    change(pendingLink.name, (p) => {
      const entry = p.entries.find((e) => e.id === pendingLink.id);
      return entry ? { ...p, entries: updateEntry(p.entries, entry.id, addSceneRef(entry, pendingLink.slot, null, latest.current.boardId)) } : p;
    });
  }, [pendingLink]);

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

  const detailed = state === "full" && selected !== null && props.allLocations.includes(selected) ? selected : null;
  const select = (name: string) => {
    if (state === "full") setSelected((s) => (s === name ? null : name));
    else {
      setSelected(name);
      props.onStateChange("full");
    }
  };

  return (
    <div data-location-engine={state} className="flex h-full flex-col overflow-hidden text-foreground" style={{ width: props.panelWidth ?? widths[state], maxWidth: "100%" }}>
      <header className="flex items-center gap-2 border-b border-card-border px-3 py-2">
        <span aria-hidden className="text-lg">
          📍
        </span>
        <h2 className="flex-1 text-sm font-semibold">Location Engine</h2>
        <button type="button" title="Close Location Engine" aria-label="Close Location Engine" onClick={() => props.onStateChange("closed")}>
          ✕
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto px-3 py-2">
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
      </div>
      {snackbar}
    </div>
  );
}
