// The template library: the built-in structures, stack templates and tropes
// by tab, with genre filters for stack templates and a search over every
// template's name, description, genres and beats. Choosing a template hands
// it on; the page's template dialog decides where it goes.

import { useState, type ReactNode } from "react";
import { smoothPath } from "../model/wavePath";
import type { StoryTemplate } from "./storyTemplate";
import { genreCounts, searchTemplates, subgenreCounts, templateKey } from "./templateSearch";

export type TemplateTab = "structure" | "scene" | "trope";

export interface TemplateLibraryProps {
  sheets: readonly StoryTemplate[];
  onSelect: (template: StoryTemplate) => void;
  onClose: () => void;
  initialTab?: TemplateTab;
}

const tabs: readonly { id: TemplateTab; label: string }[] = [
  { id: "structure", label: "Story Structures" },
  { id: "scene", label: "Stack Templates" },
  { id: "trope", label: "Story Tropes" },
];

const genreColours: Readonly<Record<string, string>> = {
  Drama: "#8b5cf6", Romance: "#ec4899", Thriller: "#ef4444", Mystery: "#f59e0b", Horror: "#3b82f6",
  Action: "#f97316", Comedy: "#22c55e", "Sci-Fi": "#06b6d4", Fantasy: "#a78bfa",
};
const genreColour = (genre: string) => (Object.hasOwn(genreColours, genre) ? genreColours[genre] : "#888");

function WaveDrawing({ wave }: { wave: readonly number[] }) {
  const n = wave.length;
  const points = wave.map((value, i) => ({ x: 5 + (n > 1 ? i / (n - 1) : 0) * 190, y: 5 + value * 20 }));
  return (
    <svg data-wave viewBox="0 0 200 30" preserveAspectRatio="none" className="h-8 w-full" aria-hidden>
      <path d={smoothPath(points)} fill="none" stroke="#6366f1" strokeWidth={2} vectorEffect="non-scaling-stroke" />
    </svg>
  );
}

function ArcCard({ template, onSelect }: { template: StoryTemplate; onSelect: (t: StoryTemplate) => void }) {
  return (
    <button type="button" data-template-card={template.name} className="flex flex-col gap-1 rounded-lg border border-card-border p-3 text-left hover:bg-highlight" onClick={() => onSelect(template)}>
      {template.guideWave && template.guideWave.length > 0 && <WaveDrawing wave={template.guideWave} />}
      <span className="font-medium">{template.name}</span>
      <span className="text-xs text-muted">
        {template.slots} beats · {template.actMarkers.length + 1} acts
      </span>
      {template.description && <span className="text-xs">{template.description}</span>}
    </button>
  );
}

function SceneCard({ template, onSelect }: { template: StoryTemplate; onSelect: (t: StoryTemplate) => void }) {
  const genres = template.genres ?? [];
  return (
    <button type="button" data-template-card={template.name} className="flex h-[108px] flex-col gap-1 rounded-lg border border-card-border p-2 text-left hover:bg-highlight" onClick={() => onSelect(template)}>
      <span className="line-clamp-2 font-medium">{template.name}</span>
      <span className="text-xs text-muted">{template.slots} beats</span>
      <span className="mt-auto flex flex-wrap gap-1 text-[10px]">
        {genres.slice(0, 2).map((g) => (
          <span key={g} className="rounded px-1.5" style={{ color: genreColour(g), background: `${genreColour(g)}1a` }}>
            {g}
          </span>
        ))}
        {genres.length > 2 && <span className="text-muted">+{genres.length - 2}</span>}
      </span>
    </button>
  );
}

const byCategory = (templates: readonly StoryTemplate[]) => {
  const groups = new Map<string, StoryTemplate[]>();
  for (const t of templates) {
    const name = t.sceneCategory ?? "Other";
    groups.set(name, [...(groups.get(name) ?? []), t]);
  }
  return [...groups];
};

const noMatch = <p className="py-6 text-center text-sm text-muted">No templates match</p>;

export function TemplateLibrary({ sheets, onSelect, onClose, initialTab = "structure" }: TemplateLibraryProps) {
  const [tab, setTab] = useState<TemplateTab>(initialTab);
  const [query, setQuery] = useState("");
  const [genre, setGenre] = useState("All");
  const [subgenre, setSubgenre] = useState<string | null>(null);
  const scenes = sheets.filter((t) => t.category === "scene");
  const searching = query.trim() !== "";

  const arcGrid = (templates: readonly StoryTemplate[]) => (
    <div className="grid gap-2" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(200px, 1fr))" }}>
      {templates.map((t) => (
        <ArcCard key={templateKey(t)} template={t} onSelect={onSelect} />
      ))}
    </div>
  );
  const sceneGrid = (templates: readonly StoryTemplate[]) => (
    <div className="grid gap-2" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(150px, 1fr))" }}>
      {templates.map((t) => (
        <SceneCard key={templateKey(t)} template={t} onSelect={onSelect} />
      ))}
    </div>
  );
  const grouped = (templates: readonly StoryTemplate[], grid: (t: readonly StoryTemplate[]) => ReactNode) =>
    byCategory(templates).map(([name, group]) => (
      <section key={name} className="mb-3">
        <h3 className="mb-1 text-xs font-semibold text-muted">
          {name} ({group.length})
        </h3>
        {grid(group)}
      </section>
    ));

  const results = () => {
    const found = searchTemplates(sheets, query);
    const sections = [
      { title: "Story Structures ", list: found.structures, body: () => arcGrid(found.structures) },
      { title: "Scene Templates ", list: found.scenes, body: () => sceneGrid(found.scenes) },
      { title: "Arc Tropes ", list: found.tropes, body: () => grouped(found.tropes, arcGrid) },
    ].filter((s) => s.list.length > 0);
    if (sections.length === 0) return noMatch;
    return sections.map((s) => (
      <section key={s.title} data-results={s.title.trim()} className="mb-3">
        <h3 className="mb-1 text-sm font-semibold">
          {s.title}({s.list.length})
        </h3>
        {s.body()}
      </section>
    ));
  };

  const tabBody = () => {
    if (tab === "structure") {
      const list = sheets.filter((t) => t.category === "structure");
      return list.length > 0 ? arcGrid(list) : noMatch;
    }
    if (tab === "trope") {
      const list = sheets.filter((t) => t.category === "trope");
      return list.length > 0 ? grouped(list, arcGrid) : noMatch;
    }
    const shown = subgenre
      ? scenes.filter((t) => t.subgenres?.includes(subgenre))
      : genre === "All"
        ? scenes
        : scenes.filter((t) => t.genres?.includes(genre));
    if (shown.length === 0) return noMatch;
    return genre === "All" ? sceneGrid(shown) : grouped(shown, sceneGrid);
  };

  const chip = (label: string, count: number, on: boolean, choose: () => void) => (
    <button key={label} type="button" aria-pressed={on} className={`rounded-full border px-2 py-0.5 text-xs ${on ? "border-indigo-500 bg-indigo-500 text-white" : "border-card-border"}`} onClick={choose}>
      {label} {count}
    </button>
  );

  return (
    <section data-template-library aria-label="Template library" className="mx-3 mt-2 flex max-h-[60vh] flex-col rounded-xl border border-card-border bg-card-bg shadow-lg">
      <header className="flex flex-wrap items-center gap-2 border-b border-card-border px-3 py-2">
        <input
          type="search"
          placeholder="Search all templates…"
          value={query}
          onChange={(e) => setQuery(e.currentTarget.value)}
          className={`rounded border border-card-border bg-transparent px-2 py-1 text-sm ${query ? "w-48" : "w-36"}`}
        />
        <div role="tablist" className="flex gap-1">
          {tabs.map(({ id, label }) => (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={!searching && tab === id}
              className={`rounded-md px-2 py-1 text-sm ${tab === id ? "bg-highlight font-medium" : ""}`}
              onClick={() => {
                setTab(id);
                setGenre("All");
                setSubgenre(null);
                setQuery("");
              }}
            >
              {label}
            </button>
          ))}
        </div>
        <button type="button" aria-label="Close" className="ml-auto px-2 text-xl leading-none" onClick={onClose}>
          ×
        </button>
      </header>
      {!searching && tab === "scene" && (
        <div className="flex flex-col gap-1 px-3 pt-2">
          <div className="flex flex-wrap gap-1">
            {chip("All", scenes.length, genre === "All", () => {
              setGenre("All");
              setSubgenre(null);
            })}
            {genreCounts(scenes).map(({ genre: g, count }) =>
              chip(g, count, genre === g, () => {
                setGenre(g);
                setSubgenre(null);
              }),
            )}
          </div>
          {genre !== "All" && subgenreCounts(scenes, genre).length > 0 && (
            <div data-subgenres className="flex flex-wrap items-center gap-1">
              <span className="text-xs text-muted">Sub</span>
              {subgenreCounts(scenes, genre).map(({ subgenre: s, count }) => chip(s, count, subgenre === s, () => setSubgenre(subgenre === s ? null : s)))}
            </div>
          )}
        </div>
      )}
      <div className="min-h-0 flex-1 overflow-y-auto p-3">{searching ? results() : tabBody()}</div>
    </section>
  );
}
