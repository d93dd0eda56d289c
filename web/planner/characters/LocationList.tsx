// The Location Engine's list: one row per location with its filter box, pin,
// name and badges (photo, profile entries, slots set to it); adding a location.

import { useState } from "react";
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
  const [adding, setAdding] = useState<string | null>(null);
  const addTyped = () => {
    const name = (adding ?? "").trim();
    if (name && !locations.includes(name)) onAddLocation?.(name);
    setAdding(null);
  };

  return (
    <div data-location-list className="flex flex-col gap-1">
      <div className="flex items-center gap-2 text-xs">
        <span className="font-semibold">Locations</span>
        {activeFilter !== null && (
          <button type="button" className="underline" onClick={() => onToggleFilter(activeFilter)}>
            Clear filter
          </button>
        )}
      </div>
      {locations.map((name) => {
        const profile = profileOf(profiles, name);
        const filtered = activeFilter === name;
        const used = slotsAt(name, slotLocations).length;
        return (
          <div
            key={name}
            data-location-row={name}
            role="button"
            tabIndex={0}
            className="flex cursor-pointer items-center gap-2 rounded px-1 py-1 text-sm hover:bg-black/5"
            onClick={() => onSelect(name)}
            onKeyDown={(e) => e.key === "Enter" && onSelect(name)}
          >
            <button
              type="button"
              role="checkbox"
              aria-checked={filtered}
              title={filtered ? "Remove filter" : "Filter by location"}
              className="flex h-4 w-4 shrink-0 items-center justify-center rounded border border-slate-400 text-[10px]"
              onClick={(e) => {
                e.stopPropagation();
                onToggleFilter(name);
              }}
            >
              {filtered ? "✓" : ""}
            </button>
            <span aria-hidden>📍</span>
            <span className="min-w-0 flex-1 truncate">{name}</span>
            {profile.photo && <span data-photo-badge className="text-[11px] opacity-85">▣</span>}
            {profile.entries.length > 0 && <span data-entry-count className="text-[11px] opacity-85">{profile.entries.length}</span>}
            {used > 0 && <span data-usage-count className="rounded bg-slate-200 px-1 text-[11px] text-slate-700">{used}</span>}
          </div>
        );
      })}
      {locations.length === 0 && <p className="text-xs opacity-70">Add a location to any scene card to get started, or use the button below.</p>}
      {onAddLocation &&
        (adding === null ? (
          <button type="button" className="mt-1 self-start rounded bg-slate-200 px-2 py-1 text-xs text-slate-800" onClick={() => setAdding("")}>
            + Add Location
          </button>
        ) : (
          <input
            aria-label="New location"
            autoFocus
            className="mt-1 rounded border border-slate-300 px-2 py-1 text-sm text-slate-800"
            placeholder="Location name…"
            value={adding}
            onChange={(e) => setAdding(e.target.value)}
            onBlur={addTyped}
            onKeyDown={(e) => {
              if (e.key === "Enter") addTyped();
              else if (e.key === "Escape") {
                e.stopPropagation();
                setAdding(null);
              }
            }}
          />
        ))}
    </div>
  );
}
