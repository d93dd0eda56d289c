// Techniques listed in one of three forms (the card grid, list rows, or a
// dense quick scan of numbers and names), each opening the technique
// overlay with previous and next along the listing.

import { useState } from "react";
import { techniqueColor } from "./cardColors";
import type { Technique } from "./cardRecords";
import { TechniqueGridCard } from "./TechniqueGridCard";
import { TechniqueListRow } from "./TechniqueListRow";
import { TechniqueModal } from "./TechniqueModal";

export type ListingForm = "grid" | "list" | "scan";

const grid = "grid gap-4 [grid-template-columns:repeat(2,minmax(0,1fr))] sm:[grid-template-columns:repeat(3,minmax(0,1fr))] lg:[grid-template-columns:repeat(auto-fill,minmax(200px,1fr))]";

/** The overlay over a listing: `view(order)` shows the technique opened, with its neighbours in `order`. */
export function useTechniqueOverlay() {
  const [open, setOpen] = useState<number | null>(null);
  const view = (order: readonly number[]) => {
    if (open === null) return null;
    const at = order.indexOf(open);
    return (
      <TechniqueModal
        techniqueId={open}
        onClose={() => setOpen(null)}
        onPrev={at > 0 ? () => setOpen(order[at - 1]) : undefined}
        onNext={at >= 0 && at < order.length - 1 ? () => setOpen(order[at + 1]) : undefined}
      />
    );
  };
  return { open: setOpen, view };
}

export function TechniqueListing({ techniques, form = "grid", onOpen }: { techniques: readonly Technique[]; form?: ListingForm; onOpen(id: number): void }) {
  if (form === "scan") {
    return (
      <div data-technique-listing="scan" className="grid gap-2 [grid-template-columns:repeat(auto-fill,minmax(140px,1fr))]">
        {techniques.map((t) => (
          <button
            key={t.id}
            type="button"
            data-technique={t.id}
            className="rounded border border-card-border px-2 py-1 text-left text-xs"
            style={{ borderLeft: t.lensColor || t.categoryName ? `3px solid ${techniqueColor(t)}` : undefined }}
            onClick={() => onOpen(t.id)}
          >
            <span className="block text-muted">{t.techniqueNumber}</span>
            <span className="block font-semibold">{t.name}</span>
          </button>
        ))}
      </div>
    );
  }
  if (form === "list") {
    return (
      <div data-technique-listing="list" className="space-y-2">
        {techniques.map((t) => (
          <TechniqueListRow key={t.id} {...t} showFavourite onClick={() => onOpen(t.id)} />
        ))}
      </div>
    );
  }
  return (
    <div data-technique-listing="grid" className={grid}>
      {techniques.map((t) => (
        <TechniqueGridCard key={t.id} {...t} showFavourite onClick={() => onOpen(t.id)} />
      ))}
    </div>
  );
}
