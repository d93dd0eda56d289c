// A listing of techniques in one of three forms: the card grid, list rows,
// or names only for a quick scan.

import { techniqueColor, type Technique } from "./techniqueRecord";

export type ListingForm = "grid" | "list" | "scan";

export function TechniqueListing({ techniques, form = "grid" }: { techniques: readonly Technique[]; form?: ListingForm }) {
  if (form === "scan") {
    return (
      <ul data-technique-listing="scan" className="columns-2 gap-6 text-sm md:columns-3">
        {techniques.map((t) => (
          <li key={t.id} data-technique={t.id} className="py-0.5">
            <span className="mr-2 text-xs text-muted">{t.techniqueNumber}</span>
            {t.name}
          </li>
        ))}
      </ul>
    );
  }
  if (form === "list") {
    return (
      <ul data-technique-listing="list" className="divide-y divide-card-border rounded-lg border border-card-border bg-card-bg">
        {techniques.map((t) => (
          <li key={t.id} data-technique={t.id} className="flex items-baseline gap-3 px-4 py-2 text-sm">
            <span className="h-2 w-2 shrink-0 rounded-full" style={{ background: techniqueColor(t.lensColor) }} />
            <span className="w-14 shrink-0 text-xs text-muted">{t.techniqueNumber}</span>
            <span className="font-semibold text-foreground">{t.name}</span>
            <span className="truncate text-muted">{t.hookLine || t.definition}</span>
          </li>
        ))}
      </ul>
    );
  }
  return (
    <div data-technique-listing="grid" className="grid gap-3" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(220px, 1fr))" }}>
      {techniques.map((t) => (
        <div
          key={t.id}
          data-technique={t.id}
          className="flex flex-col gap-1 rounded-lg border border-card-border bg-card-bg p-3 shadow-sm"
          style={{ borderTop: `3px solid ${techniqueColor(t.lensColor)}` }}
        >
          <span className="text-[10px] font-semibold uppercase tracking-wide text-muted">
            {t.techniqueNumber} · {t.categoryName}
          </span>
          <span className="font-semibold text-foreground">{t.name}</span>
          <span className="line-clamp-3 text-xs text-muted">{t.hookLine || t.definition}</span>
        </div>
      ))}
    </div>
  );
}
