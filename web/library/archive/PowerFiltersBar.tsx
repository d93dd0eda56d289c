// The index's power filters: minimum suspense, empathy and logic as five
// circles each, pacing and load choices, and a way to clear them all.

import { useState } from "react";
import { noPowerFilters, type PowerFilters } from "./indexQuery";

const powers = [
  ["minSuspense", "Suspense", "#f59e0b"],
  ["minEmpathy", "Empathy", "#f43f5e"],
  ["minLogic", "Logic", "#38bdf8"],
] as const;

const pacing = [
  ["Acceleration", "▲ Accel"],
  ["Static", "— Static"],
  ["Deceleration", "▼ Decel"],
] as const;
const loads = ["Low", "Medium", "High"] as const;

const anyPowerFilter = (filters: PowerFilters) =>
  filters.minSuspense > 0 || filters.minEmpathy > 0 || filters.minLogic > 0 || filters.cognitiveLoad !== null || filters.pacingDelta !== null;

export function PowerFiltersBar({ filters, onChange }: { filters: PowerFilters; onChange(next: PowerFilters): void }) {
  const [open, setOpen] = useState(false);
  const chip = (active: boolean, label: string, onPress: () => void) => (
    <button key={label} type="button" aria-pressed={active} className={`rounded-full border px-2 py-0.5 text-xs ${active ? "border-navy bg-navy text-white" : "border-card-border"}`} onClick={onPress}>
      {label}
    </button>
  );
  return (
    <div className="rounded-lg border border-card-border" data-power-filters>
      <button type="button" className="flex w-full items-center gap-2 px-3 py-2 text-sm font-semibold" onClick={() => setOpen(!open)}>
        Power Filters {open ? "▲" : "▼"}
        {anyPowerFilter(filters) && <span className="h-2 w-2 rounded-full bg-navy" data-filters-set />}
      </button>
      {open && (
        <div className="space-y-2 px-3 pb-3">
          {powers.map(([key, name, color]) => (
            <div key={key} className="flex items-center gap-2 text-xs">
              <span className="w-16">{name}</span>
              {[1, 2, 3, 4, 5].map((n) => (
                <button
                  key={n}
                  type="button"
                  title={`Min ${name}: ${n}`}
                  aria-label={`Min ${name}: ${n}`}
                  className="h-4 w-4 rounded-full border"
                  style={{ borderColor: color, background: n <= filters[key] ? color : "transparent" }}
                  onClick={() => onChange({ ...filters, [key]: filters[key] === n ? 0 : n })}
                />
              ))}
              {filters[key] > 0 && <span>{`≥ ${filters[key]}`}</span>}
            </div>
          ))}
          <div className="flex flex-wrap items-center gap-1 text-xs">
            <span className="w-16">Pacing</span>
            {chip(filters.pacingDelta === null, "All", () => onChange({ ...filters, pacingDelta: null }))}
            {pacing.map(([value, label]) => chip(filters.pacingDelta === value, label, () => onChange({ ...filters, pacingDelta: filters.pacingDelta === value ? null : value })))}
          </div>
          <div className="flex flex-wrap items-center gap-1 text-xs">
            <span className="w-16">Load</span>
            {chip(filters.cognitiveLoad === null, "All", () => onChange({ ...filters, cognitiveLoad: null }))}
            {loads.map((value) => chip(filters.cognitiveLoad === value, value, () => onChange({ ...filters, cognitiveLoad: filters.cognitiveLoad === value ? null : value })))}
          </div>
          {anyPowerFilter(filters) && (
            <button type="button" className="text-xs text-navy underline" onClick={() => onChange(noPowerFilters)}>
              Clear power filters
            </button>
          )}
        </div>
      )}
    </div>
  );
}
