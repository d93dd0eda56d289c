// The index of both card libraries: techniques by lens family and
// category, psychology cards by sea area and lens, a search across both,
// power filters, three listings and paged results, with the card overlays.

import { useEffect, useMemo, useRef, useState } from "react";
import { useSearchParams } from "react-router-dom";
import { techniqueColor, levelDisplayName, psychLevels } from "../cards/cardColors";
import type { PsychCard } from "../cards/cardRecords";
import { PsychCardDetail } from "../cards/PsychCardDetail";
import { PsychGridCard } from "../cards/PsychGridCard";
import { TechniqueGridCard } from "../cards/TechniqueGridCard";
import { TechniqueListRow } from "../cards/TechniqueListRow";
import { TechniqueModal } from "../cards/TechniqueModal";
import { IndexSelect, IndexSidebar } from "./IndexSidebar";
import { fetchIndexResults, fetchSummary, isPsychMode, noPowerFilters, pageSize, type IndexQuery, type IndexResults, type IndexSummary, type Selection } from "./indexQuery";
import { PowerFiltersBar } from "./PowerFiltersBar";

type Listing = "grid" | "list" | "scan";

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** The line over the results; empty while loading. */
export function summaryLine(query: IndexQuery, results: IndexResults): string {
  if (query.search.trim()) {
    return `${plural(results.techniques.length, "technique", "techniques")} · ${plural(results.psychCards.length, "psychology card", "psychology cards")} matching "${query.search.trim()}"`;
  }
  if (isPsychMode(query.selection)) return `${plural(results.total, "card", "cards")}${query.level !== "All" ? ` · ${levelDisplayName(query.level)}` : ""}`;
  return `${plural(results.total, "technique", "techniques")}${query.selection.kind === "category" ? ` in ${query.selection.name}` : ""}`;
}

const grid = "grid gap-4 [grid-template-columns:repeat(2,minmax(0,1fr))] sm:[grid-template-columns:repeat(3,minmax(0,1fr))] lg:[grid-template-columns:repeat(auto-fill,minmax(200px,1fr))]";

function useWide(): boolean {
  const query = "(min-width: 1024px)";
  const [wide, setWide] = useState(() => window.matchMedia?.(query).matches ?? true);
  useEffect(() => {
    const list = window.matchMedia?.(query);
    if (!list) return;
    const change = () => setWide(list.matches);
    list.addEventListener("change", change);
    return () => list.removeEventListener("change", change);
  }, []);
  return wide;
}

export function IndexPage() {
  const [params] = useSearchParams();
  const [summary, setSummary] = useState<IndexSummary | null>(null);
  const [query, setQuery] = useState<IndexQuery>(() => ({ search: params.get("q") ?? "", selection: { kind: "all" }, page: 1, level: "All", powers: noPowerFilters }));
  const [results, setResults] = useState<IndexResults>({ techniques: [], psychCards: [], total: 0 });
  const [loading, setLoading] = useState(true);
  const [listing, setListing] = useState<Listing>("grid");
  const [openTechnique, setOpenTechnique] = useState<number | null>(null);
  const [openPsych, setOpenPsych] = useState<PsychCard | null>(null);
  const latest = useRef(0);
  const wide = useWide();

  useEffect(() => {
    void fetchSummary().then(setSummary);
  }, []);
  useEffect(() => {
    const request = ++latest.current;
    setLoading(true);
    void fetchIndexResults(query).then((next) => {
      // Only the newest request's answer is shown.
      if (request !== latest.current) return;
      setResults(next);
      setLoading(false);
    });
  }, [query]);

  // Any change but the page itself returns to the first page.
  const change = (patch: Partial<Omit<IndexQuery, "page">>) => setQuery((q) => ({ ...q, ...patch, page: 1 }));
  const select = (selection: Selection) => change({ selection, level: "All" });
  const psychMode = isPsychMode(query.selection);
  const searching = query.search.trim() !== "";
  const pages = Math.ceil(results.total / pageSize);
  const shownListing: Listing = psychMode ? "grid" : listing;
  const techniqueIds = results.techniques.map((t) => t.id);
  const at = openTechnique === null ? -1 : techniqueIds.indexOf(openTechnique);
  const line = useMemo(() => summaryLine(query, results), [query, results]);

  if (!summary) return <main className="px-6 py-10 text-muted">Loading index…</main>;
  const techniqueTiles = (
    <div className={grid}>
      {results.techniques.map((t) => (
        <TechniqueGridCard key={t.id} {...t} showFavourite onClick={() => setOpenTechnique(t.id)} />
      ))}
    </div>
  );
  const psychTiles = (
    <div className={grid}>
      {results.psychCards.map((card) => (
        <PsychGridCard key={card.id} card={card} onClick={() => setOpenPsych(card)} />
      ))}
    </div>
  );
  let body;
  if (loading) body = <p className="text-muted">Loading…</p>;
  else if (searching) {
    body =
      results.techniques.length === 0 && results.psychCards.length === 0 ? (
        <p className="text-muted">No results found.</p>
      ) : (
        <div className="space-y-6">
          {results.techniques.length > 0 && (
            <section>
              <h2 className="mb-2 text-sm font-semibold">{`Techniques · ${results.techniques.length}`}</h2>
              {techniqueTiles}
            </section>
          )}
          {results.psychCards.length > 0 && (
            <section>
              <h2 className="mb-2 text-sm font-semibold">{`Psychology · ${results.psychCards.length}`}</h2>
              {psychTiles}
            </section>
          )}
        </div>
      );
  } else if (psychMode) body = results.psychCards.length === 0 ? <p className="text-muted">No psychology cards found.</p> : psychTiles;
  else if (results.techniques.length === 0) body = <p className="text-muted">No techniques found.</p>;
  else if (shownListing === "list") {
    body = (
      <div className="space-y-2">
        {results.techniques.map((t) => (
          <TechniqueListRow key={t.id} {...t} showFavourite onClick={() => setOpenTechnique(t.id)} />
        ))}
      </div>
    );
  } else if (shownListing === "scan") {
    body = (
      <div className="grid gap-2 [grid-template-columns:repeat(auto-fill,minmax(140px,1fr))]" data-quick-scan>
        {results.techniques.map((t) => (
          <button key={t.id} type="button" className="rounded border border-card-border px-2 py-1 text-left text-xs" style={{ borderLeft: t.lensColor || t.categoryName ? `3px solid ${techniqueColor(t)}` : undefined }} onClick={() => setOpenTechnique(t.id)}>
            <span className="block text-muted">{t.techniqueNumber}</span>
            <span className="block font-semibold">{t.name}</span>
          </button>
        ))}
      </div>
    );
  } else body = techniqueTiles;

  const listingButton = (value: Listing, label: string, title: string) => (
    <button key={value} type="button" title={title} aria-label={title} aria-pressed={shownListing === value} className={`rounded px-2 py-1 text-sm ${shownListing === value ? "bg-navy text-white" : "border border-card-border"}`} onClick={() => setListing(value)}>
      {label}
    </button>
  );
  return (
    <main className="mx-auto flex max-w-7xl gap-6 px-6 py-8" data-index-page>
      {wide && <IndexSidebar summary={summary} selection={query.selection} onSelect={select} />}
      <div className="min-w-0 flex-1 space-y-4">
        <header>
          <h1 className="font-serif text-3xl font-bold">Index</h1>
          <p className="text-muted">Explore the complete database of narrative physics.</p>
        </header>
        {!wide && <IndexSelect summary={summary} selection={query.selection} onSelect={select} />}
        <div className="flex items-center gap-2">
          <input
            type="search"
            aria-label="Search"
            className="flex-1 rounded-lg border border-card-border bg-card-bg px-3 py-2 text-sm"
            placeholder="Search techniques and psychology cards…"
            value={query.search}
            onChange={(event) => change({ search: event.target.value })}
          />
          {listingButton("grid", "⊞", "Card grid")}
          {!psychMode && listingButton("list", "☰", "List view")}
          {!psychMode && listingButton("scan", "≡≡", "Quick scan")}
        </div>
        {psychMode ? (
          <div className="flex flex-wrap gap-1" aria-label="Level">
            {[{ level: "All", display: "All" }, ...psychLevels].map(({ level, display }) => (
              <button key={level} type="button" aria-pressed={query.level === level} className={`rounded-full border px-3 py-0.5 text-xs ${query.level === level ? "border-navy bg-navy text-white" : "border-card-border"}`} onClick={() => change({ level })}>
                {display}
              </button>
            ))}
          </div>
        ) : (
          <PowerFiltersBar filters={query.powers} onChange={(powers) => change({ powers })} />
        )}
        {!loading && (
          <p className="text-sm text-muted" data-index-summary>
            {line}
          </p>
        )}
        {body}
        {!searching && !loading && pages > 1 && (
          <div className="flex items-center justify-center gap-4 text-sm" data-index-paging>
            <button type="button" disabled={query.page <= 1} className="disabled:opacity-40" onClick={() => setQuery((q) => ({ ...q, page: q.page - 1 }))}>
              ← Previous
            </button>
            <span>{`Page ${query.page} of ${pages}`}</span>
            <button type="button" disabled={query.page >= pages} className="disabled:opacity-40" onClick={() => setQuery((q) => ({ ...q, page: q.page + 1 }))}>
              Next →
            </button>
          </div>
        )}
      </div>
      {openTechnique !== null && (
        <TechniqueModal
          techniqueId={openTechnique}
          onClose={() => setOpenTechnique(null)}
          onPrev={at > 0 ? () => setOpenTechnique(techniqueIds[at - 1]) : undefined}
          onNext={at >= 0 && at < techniqueIds.length - 1 ? () => setOpenTechnique(techniqueIds[at + 1]) : undefined}
        />
      )}
      {openPsych && (
        <div className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm" onClick={(event) => event.target === event.currentTarget && setOpenPsych(null)} data-psych-overlay>
          <div role="dialog" aria-modal="true" aria-label={openPsych.title} className="overflow-hidden rounded-2xl bg-card-bg shadow-2xl" style={{ height: "85vh", aspectRatio: "3 / 4", maxWidth: "94vw" }}>
            <PsychCardDetail card={openPsych} onClose={() => setOpenPsych(null)} />
          </div>
        </div>
      )}
    </main>
  );
}
