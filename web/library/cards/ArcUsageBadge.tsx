// Where a card stands on the writer's boards: one pill for one place, a
// pill with a count that opens the list for several.

import { useEffect, useRef, useState } from "react";
import { Link } from "react-router-dom";
import type { ArcUsage } from "./arcUsage";

export function usageLabel(usage: ArcUsage): string {
  return usage.slotTitle?.trim() || `Scene ${usage.slotIndex + 1}`;
}

const pill = "inline-flex items-center gap-1 rounded-full bg-blue-900 px-2 py-0.5 text-[10px] font-semibold text-white";

export function ArcUsageBadge({ usages }: { usages: readonly ArcUsage[] }) {
  const [open, setOpen] = useState(false);
  const holder = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    if (!open) return;
    const outside = (event: MouseEvent) => holder.current && !holder.current.contains(event.target as Node) && setOpen(false);
    document.addEventListener("click", outside);
    return () => document.removeEventListener("click", outside);
  }, [open]);
  if (usages.length === 0) return null;
  const stop = (event: { stopPropagation(): void }) => event.stopPropagation();
  if (usages.length === 1) {
    return (
      <Link to="/planner" className={pill} title={`In arc: ${usages[0].plannerName}`} onClick={stop} data-arc-usage>
        {`▸ ${usageLabel(usages[0])}`}
      </Link>
    );
  }
  return (
    <span ref={holder} className="relative" data-arc-usage>
      <button
        type="button"
        className={pill}
        onClick={(event) => {
          stop(event);
          setOpen(!open);
        }}
      >
        {"▸"} In Arc · {usages.length} ▾
      </button>
      {open && (
        <span className="absolute left-0 z-20 mt-1 flex w-48 flex-col rounded-md border border-card-border bg-card-bg p-1 shadow-lg">
          {usages.map((usage, i) => (
            <Link key={i} to="/planner" className="rounded px-2 py-1 text-xs hover:bg-highlight" onClick={stop}>
              <span className="block font-semibold">{usageLabel(usage)}</span>
              <span className="block text-muted">{usage.plannerName}</span>
            </Link>
          ))}
        </span>
      )}
    </span>
  );
}
