// The index of both card libraries: techniques by lens family and
// category, psychology cards by sea area and lens, a search across both,
// power filters, three listings and paged results, with the card overlays.

import { useEffect, useMemo, useRef, useState } from "react";
import { useSearchParams } from "react-router-dom";
import { levelDisplayName, psychLevels } from "../cards/cardColors";
import type { PsychCard } from "../cards/cardRecords";
import { PsychCardOverlay } from "../cards/PsychCardOverlay";
import { PsychGridCard } from "../cards/PsychGridCard";
import { TechniqueListing, useTechniqueOverlay, type ListingForm } from "../cards/TechniqueListing";
import { IndexSelect, IndexSidebar } from "./IndexSidebar";
import { fetchIndexResults, fetchSummary, isPsychMode, noPowerFilters, pageSize, type IndexQuery, type IndexResults, type IndexSummary, type Selection } from "./indexQuery";
import { PowerFiltersBar } from "./PowerFiltersBar";
import { counted } from "../../planner/text/counted";

type Listing = ListingForm;

/** The line over the results; empty while loading. */
export function summaryLine(query: IndexQuery, results: IndexResults): string {
  if (query.search.trim()) {
    return `${counted(results.techniques.length, "technique", "techniques")} · ${counted(results.psychCards.length, "psychology card", "psychology cards")} matching "${query.search.trim()}"`;
  }
  if (isPsychMode(query.selection)) return `${counted(results.total, "card", "cards")}${query.level !== "All" ? ` · ${levelDisplayName(query.level)}` : ""}`;
  return `${counted(results.total, "technique", "techniques")}${query.selection.kind === "category" ? ` in ${query.selection.name}` : ""}`;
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
  const line = useMemo(() => summaryLine(query, results), [query, results]);
  const overlay = useTechniqueOverlay();

  if (!summary) return <main className="px-6 py-10 text-muted">Loading index…</main>;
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
              <TechniqueListing techniques={results.techniques} onOpen={overlay.open} />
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
  else body = <TechniqueListing techniques={results.techniques} form={shownListing} onOpen={overlay.open} />;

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
      {overlay.view(results.techniques.map((t) => t.id))}
      {openPsych && <PsychCardOverlay card={openPsych} onClose={() => setOpenPsych(null)} />}
    </main>
  );
}
