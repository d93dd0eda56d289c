// The bar above the pool of scenes without a chapter: a search field, the
// act, character and location menus, the "Recent" sort toggle and a clear
// link. It holds only which menu is open; the filter is the caller's.

import { useRef, useState } from "react";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import { orphanPoolFilterSet, emptyOrphanPoolFilter, type OrphanPoolFilter } from "./orphanPool";

/** The act menu's options: the first three acts, then every other act tag in use. */
export function orphanActOptions(actTags: readonly (string | null | undefined)[]): string[] {
  const options = ["Act 1", "Act 2", "Act 3"];
  for (const tag of actTags) if (tag && !options.includes(tag)) options.push(tag);
  return options;
}

/** Choosing the chosen value again clears it. */
function chooseOrphanValue(current: string | null, value: string): string | null {
  return current === value ? null : value;
}

type MenuKey = "act" | "character" | "location";

export interface OrphanPoolBarProps {
  filter: OrphanPoolFilter;
  onFilterChange: (filter: OrphanPoolFilter) => void;
  recent: boolean;
  onRecentChange: (recent: boolean) => void;
  actTags: readonly (string | null | undefined)[];
  characters: readonly string[];
  locations: readonly string[];
  /** The side the menus open towards. */
  side?: "left" | "right";
  placeholder?: string;
  compact?: boolean;
}

export function OrphanPoolBar(props: OrphanPoolBarProps) {
  const { filter, onFilterChange, side = "right", placeholder = "Search orphan scenes…", compact = false } = props;
  const [open, setOpen] = useState<MenuKey | null>(null);
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box], open !== null, () => setOpen(null));
  const menus: { key: MenuKey; label: string; options: readonly string[] }[] = [
    { key: "act", label: "Act", options: orphanActOptions(props.actTags) },
    { key: "character", label: "Character", options: props.characters },
    { key: "location", label: "Location", options: props.locations },
  ];
  const set = (key: MenuKey, value: string | null) => onFilterChange({ ...filter, [key]: value });
  const text = compact ? "text-[10px]" : "text-xs";
  return (
    <div ref={box} data-orphan-pool-bar className={`flex flex-wrap items-center gap-1.5 ${text}`}>
      <span className="relative">
        <input
          type="search"
          aria-label={placeholder}
          placeholder={placeholder}
          value={filter.search}
          className="rounded border border-slate-300 bg-white px-2 py-0.5 pr-5"
          onChange={(event) => onFilterChange({ ...filter, search: event.target.value })}
        />
        {filter.search && (
          <button type="button" title="Clear search" className="absolute right-1 top-0.5 text-slate-400" onClick={() => onFilterChange({ ...filter, search: "" })}>
            ✕
          </button>
        )}
      </span>
      <span className="text-slate-500">Filter scenes by:</span>
      {menus.map(({ key, label, options }) => {
        const chosen = filter[key];
        return (
          <span key={key} className="relative">
            <button
              type="button"
              aria-expanded={open === key}
              className={`rounded border px-1.5 py-0.5 ${chosen ? "border-indigo-400 bg-indigo-50 text-indigo-700" : "border-slate-300"}`}
              onClick={() => setOpen(open === key ? null : key)}
            >
              {chosen ?? label}
            </button>
            {chosen && (
              <button type="button" aria-label={`Clear ${label}`} className="ml-0.5 opacity-60 hover:opacity-100" onClick={() => set(key, null)}>
                ×
              </button>
            )}
            {open === key && (
              <div
                role="menu"
                className={`absolute top-full z-30 mt-1 max-h-60 min-w-32 overflow-y-auto rounded border border-slate-300 bg-white py-1 shadow-lg ${side === "left" ? "right-0" : "left-0"}`}
              >
                {options.map((option) => (
                  <button
                    key={option}
                    type="button"
                    role="menuitemcheckbox"
                    aria-checked={chosen === option}
                    className="block w-full px-3 py-0.5 text-left hover:bg-slate-100"
                    onClick={() => {
                      set(key, chooseOrphanValue(chosen, option));
                      setOpen(null);
                    }}
                  >
                    {option}
                  </button>
                ))}
              </div>
            )}
          </span>
        );
      })}
      <button
        type="button"
        aria-pressed={props.recent}
        title="Sort by most recently added first"
        className={`rounded border px-1.5 py-0.5 ${props.recent ? "border-indigo-400 bg-indigo-50 text-indigo-700" : "border-slate-300"}`}
        onClick={() => props.onRecentChange(!props.recent)}
      >
        Recent
      </button>
      {orphanPoolFilterSet(filter) && (
        <button type="button" className="text-slate-500 hover:text-slate-800" onClick={() => onFilterChange(emptyOrphanPoolFilter)}>
          × clear
        </button>
      )}
    </div>
  );
}
