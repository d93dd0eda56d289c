// The character names page: male and female names by theme, by initial or
// by search; a click on a name copies it.

import { useEffect, useState } from "react";
import { namesSubtitle, resultsLine, useCharacterNames, type CharacterNames, type NameRecord } from "./useCharacterNames";

const letters = Array.from({ length: 26 }, (_, i) => String.fromCharCode(65 + i));
const copiedMs = 1600;

const chip = (on: boolean) =>
  `rounded-md px-3 py-1.5 text-xs font-semibold tracking-wide ${on ? "bg-navy text-white" : "border border-card-border bg-card-bg text-muted hover:text-foreground"}`;

export function CharacterNamesPage() {
  const names = useCharacterNames();
  const [copied, setCopied] = useState<string | null>(null);
  useEffect(() => {
    if (copied === null) return;
    const timer = setTimeout(() => setCopied(null), copiedMs);
    return () => clearTimeout(timer);
  }, [copied]);
  const copy = (name: string) => {
    void navigator.clipboard?.writeText(name).catch(() => {});
    setCopied(name);
  };

  return (
    <div className="mx-auto max-w-5xl px-6 pb-20 pt-8">
      <h1 className="text-2xl font-bold text-navy">Character Names</h1>
      <p className="mt-1 text-sm text-muted">{namesSubtitle(names)}</p>
      <Controls names={names} />
      <div className="my-6">
        {names.searching ? <SearchResults names={names} onCopy={copy} /> : names.mode === "themes" ? <Themes names={names} onCopy={copy} /> : <AtoZ names={names} onCopy={copy} />}
      </div>
      <Controls names={names} />
      {copied !== null && (
        <div role="status" className="fixed bottom-6 left-1/2 -translate-x-1/2 rounded-lg bg-navy px-4 py-2 text-sm text-white shadow-lg">
          {`Copied “${copied}”`}
        </div>
      )}
    </div>
  );
}

function Controls({ names }: { names: CharacterNames }) {
  return (
    <div className="mt-4 flex flex-wrap items-center gap-2">
      <div className="relative">
        <input
          type="search"
          placeholder="Search names..."
          value={names.search}
          onChange={(event) => names.setSearch(event.target.value)}
          className="w-64 rounded-md border border-card-border bg-card-bg px-3 py-1.5 pr-7 text-sm"
        />
        {names.search !== "" && (
          <button type="button" aria-label="Clear search" className="absolute right-2 top-1.5 text-muted" onClick={() => names.setSearch("")}>
            ×
          </button>
        )}
      </div>
      <button type="button" className={chip(names.gender === "male")} onClick={() => names.setGender("male")}>
        MALE
      </button>
      <button type="button" className={chip(names.gender === "female")} onClick={() => names.setGender("female")}>
        FEMALE
      </button>
      {!names.searching && (
        <>
          <button type="button" className={chip(names.mode === "themes")} onClick={() => names.setMode("themes")}>
            BY THEME
          </button>
          <button type="button" className={chip(names.mode === "az")} onClick={() => names.setMode("az")}>
            A-Z
          </button>
        </>
      )}
    </div>
  );
}

const Placeholders = ({ count, className }: { count: number; className: string }) => (
  <div data-placeholder className={className}>
    {Array.from({ length: count }, (_, i) => (
      <div key={i} className="h-12 animate-pulse rounded-md bg-highlight" />
    ))}
  </div>
);

const gridClass = "grid grid-cols-2 gap-2 sm:grid-cols-3 md:grid-cols-4";

function NameGrid({ list, onCopy }: { list: readonly NameRecord[]; onCopy: (name: string) => void }) {
  return (
    <div data-name-grid className={gridClass}>
      {list.map((n) => (
        <NameButton key={n.id} record={n} onCopy={onCopy} />
      ))}
    </div>
  );
}

function NameButton({ record, onCopy }: { record: NameRecord; onCopy: (name: string) => void }) {
  const { name, origin, meaning } = record;
  const line = [origin, meaning].filter(Boolean).join(" — ");
  const title = meaning ? `${origin} — "${meaning}"` : origin;
  return (
    <button type="button" title={title || undefined} className="rounded-md border border-card-border bg-card-bg px-3 py-2 text-left hover:bg-highlight" onClick={() => onCopy(name)}>
      <span className="block font-semibold text-foreground">{name}</span>
      {line && <span className="block truncate text-xs text-muted">{line}</span>}
    </button>
  );
}

type SectionProps = { names: CharacterNames; onCopy: (name: string) => void };

function SearchResults({ names, onCopy }: SectionProps) {
  const { results } = names;
  if (results === null) return <Placeholders count={12} className={gridClass} />;
  if (results.length === 0) return <p className="text-sm text-muted">{`No names matching “${names.search.trim()}”`}</p>;
  return (
    <>
      <p className="mb-3 text-sm text-muted">{resultsLine(results.length)}</p>
      <NameGrid list={results} onCopy={onCopy} />
    </>
  );
}

function Themes({ names, onCopy }: SectionProps) {
  const { themes } = names;
  if (themes === null) return <Placeholders count={6} className="flex flex-col gap-2" />;
  if (themes.length === 0) return <p className="text-sm text-muted">No themed names loaded yet.</p>;
  return (
    <div className="flex flex-col gap-2">
      {themes.map((theme) => {
        const open = names.openTheme === theme.slug;
        const list = names.themeNames.get(theme.slug);
        return (
          <div key={theme.slug} data-theme={theme.slug} className="rounded-md border border-card-border bg-card-bg">
            <button type="button" aria-expanded={open} className="flex w-full items-center gap-3 px-4 py-3 text-left" onClick={() => names.toggleTheme(theme.slug)}>
              <span className="font-semibold tracking-wide text-navy">{theme.displayName.toUpperCase()}</span>
              <span className="text-xs text-muted">{`${theme.count} names`}</span>
              <span className="ml-auto text-muted">{open ? "▾" : "▸"}</span>
            </button>
            {open && <div className="px-4 pb-4">{list ? <NameGrid list={list} onCopy={onCopy} /> : <Placeholders count={8} className={gridClass} />}</div>}
          </div>
        );
      })}
    </div>
  );
}

function AtoZ({ names, onCopy }: SectionProps) {
  const { letterNames, letter, gender } = names;
  return (
    <>
      <div className="mb-4 flex flex-wrap gap-1">
        {letters.map((l) => (
          <button
            key={l}
            type="button"
            disabled={(names.letterCounts[l] ?? 0) === 0}
            aria-pressed={l === letter}
            className={`h-8 w-8 rounded text-sm font-semibold disabled:opacity-30 ${l === letter ? "bg-navy text-white" : "bg-card-bg text-navy hover:bg-highlight"}`}
            onClick={() => names.setLetter(l)}
          >
            {l}
          </button>
        ))}
      </div>
      {letterNames === null ? (
        <Placeholders count={12} className={gridClass} />
      ) : letterNames.length === 0 ? (
        <p className="text-sm text-muted">{`No ${gender} names starting with ${letter}.`}</p>
      ) : (
        <>
          <p className="mb-3 text-sm text-muted">{`${letterNames.length} names starting with ${letter}`}</p>
          <NameGrid list={letterNames} onCopy={onCopy} />
        </>
      )}
    </>
  );
}
