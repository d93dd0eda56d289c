// The Location Engine's list: one row per location with its filter box, pin,
// name and badges (photo, profile entries, slots set to it); adding a location.

import { EngineList, EngineRow } from "./EngineList";
import { profileOf, slotsAt, type LocationProfiles } from "./locationProfiles";

export interface LocationListProps {
  locations: readonly string[];
  profiles: LocationProfiles;
  slotLocations: readonly (string | null)[];
  activeFilter: string | null;
  onToggleFilter(name: string): void;
  onSelect(name: string): void;
  onAddLocation?: (name: string) => void;
}

export function LocationList({ locations, profiles, slotLocations, activeFilter, onToggleFilter, onSelect, onAddLocation }: LocationListProps) {
  return (
    <EngineList
      kind="location"
      noun="Location"
      names={locations}
      filtered={activeFilter !== null}
      onClearFilter={() => activeFilter !== null && onToggleFilter(activeFilter)}
      emptyHint="Add a location to any scene card to get started, or use the button below."
      onAdd={onAddLocation}
    >
      {locations.map((name) => {
        const profile = profileOf(profiles, name);
        const filtered = activeFilter === name;
        const used = slotsAt(name, slotLocations).length;
        return (
          <EngineRow key={name} kind="location" name={name} filtered={filtered} filterTitle={filtered ? "Remove filter" : "Filter by location"} onToggleFilter={onToggleFilter} onSelect={onSelect}>
            <span aria-hidden>📍</span>
            <span className="min-w-0 flex-1 truncate">{name}</span>
            {profile.photo && <span data-photo-badge className="text-[11px] opacity-85">▣</span>}
            {profile.entries.length > 0 && <span data-entry-count className="text-[11px] opacity-85">{profile.entries.length}</span>}
            {used > 0 && <span data-usage-count className="rounded bg-slate-200 px-1 text-[11px] text-slate-700">{used}</span>}
          </EngineRow>
        );
      })}
    </EngineList>
  );
}
