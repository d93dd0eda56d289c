// The filter bar of an arc panel: type, status and characters.

import type { ArcFilters } from "./arcPanelModel";
import { arcPanelTexts, statusesOf } from "./arcPanelTexts";
import type { ArcKind } from "../records/arcRecords";
import { CharFilterDropdown } from "./CharFilterDropdown";

interface ArcFilterBarProps {
  kind: ArcKind;
  filters: ArcFilters;
  allChars: readonly string[];
  onFilters(update: (filters: ArcFilters) => ArcFilters): void;
}

export function ArcFilterBar({ kind, filters, allChars, onFilters }: ArcFilterBarProps) {
  const texts = arcPanelTexts[kind];
  const accent = texts.filterAccent;
  const statusButton = (value: string, label: string) => (
    <button
      key={value}
      type="button"
      data-status-filter={value}
      aria-pressed={filters.status === value}
      className="rounded px-1.5 py-0.5 text-[10px]"
      style={filters.status === value ? { color: `color-mix(in srgb, ${accent} 55%, #fff)`, background: `${accent}26` } : { opacity: 0.85 }}
      onClick={() => onFilters((now) => ({ ...now, status: value }))}
    >
      {label}
    </button>
  );
  return (
    <div className="flex flex-wrap items-center gap-1 px-3 pb-2">
      <select
        aria-label="Type filter"
        className="rounded border border-white/15 bg-black/20 px-1 py-0.5 text-[10px]"
        style={filters.type !== "all" ? { color: accent } : undefined}
        value={filters.type}
        onChange={(event) => {
          const type = event.target.value;
          onFilters((now) => ({ ...now, type }));
        }}
      >
        <option value="all">All types</option>
        {texts.types.map((t) => (
          <option key={t.type} value={t.type}>
            {t.label}
          </option>
        ))}
      </select>
      {statusButton("all", "All")}
      {statusesOf(kind).map((status, n) => statusButton(status, texts.statusFilters[n]))}
      <CharFilterDropdown
        allChars={allChars}
        filterChars={filters.chars}
        accentColor={accent}
        onToggle={(name) =>
          onFilters((now) => ({ ...now, chars: now.chars.includes(name) ? now.chars.filter((n) => n !== name) : [...now.chars, name] }))
        }
        onClear={() => onFilters((now) => ({ ...now, chars: [] }))}
      />
    </div>
  );
}
