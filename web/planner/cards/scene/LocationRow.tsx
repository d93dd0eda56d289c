import { useState } from "react";
import type { HostProps } from "./sceneCardProps";

interface LocationRowProps {
  host: HostProps;
  location: string | null | undefined;
  locations: readonly string[];
  allLocationNames: readonly string[];
}

export function LocationRow({ host, location, locations, allLocationNames }: LocationRowProps) {
  const [editing, setEditing] = useState(false);
  const [typed, setTyped] = useState("");
  const distinct = [...new Set(locations.filter(Boolean))];
  const set = (name: string) => {
    setEditing(false);
    const value = name.trim();
    host().onLocationChange?.(value === "" ? null : value);
  };
  const start = () => {
    setTyped(location ?? "");
    setEditing(true);
  };

  if (editing) {
    const needle = typed.trim().toLowerCase();
    const offered = allLocationNames.filter((name) => name !== typed && name.toLowerCase().includes(needle));
    return (
      <div className="relative z-10 text-[10px]" onMouseDown={(event) => event.stopPropagation()}>
        <input
          autoFocus
          aria-label="Location"
          className="w-full rounded border border-card-border bg-transparent px-1 outline-none"
          placeholder="location name…"
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
          onBlur={() => set(typed)}
          onKeyDown={(event) => {
            event.stopPropagation();
            if (event.key === "Enter" || event.key === "Escape") event.currentTarget.blur();
          }}
        />
        {offered.length > 0 && (
          <div className="absolute left-0 right-0 top-full z-20 max-h-32 overflow-y-auto rounded border border-card-border bg-card-bg text-foreground shadow-lg">
            {offered.map((name) => (
              <button
                key={name}
                type="button"
                className="block w-full px-2 py-0.5 text-left hover:bg-highlight"
                // Chosen before the field's blur would set the typed text.
                onMouseDown={(event) => {
                  event.preventDefault();
                  set(name);
                }}
              >
                {name}
              </button>
            ))}
          </div>
        )}
      </div>
    );
  }

  if (distinct.length > 1) {
    return (
      <div className="flex flex-wrap items-center gap-1 text-[9px]" data-location>
        {distinct.map((name) => (
          <span key={name} className={`rounded-full border border-card-border px-1.5 ${name === location ? "font-bold" : "opacity-70"}`}>
            {name}
            {name === location && (
              <button type="button" aria-label="Clear location" className="ml-0.5" onClick={(event) => (event.stopPropagation(), host().onLocationChange?.(null))}>
                ✕
              </button>
            )}
          </span>
        ))}
        <button type="button" className="text-muted" onClick={(event) => (event.stopPropagation(), start())}>
          {location ? "edit" : "+ add"}
        </button>
      </div>
    );
  }
  return (
    <button type="button" data-location className="flex items-center gap-1 text-[10px] text-left" onClick={(event) => (event.stopPropagation(), start())}>
      <span aria-hidden="true">📍</span>
      <span className={location ? "" : "text-muted"}>{location || "+ location"}</span>
    </button>
  );
}
