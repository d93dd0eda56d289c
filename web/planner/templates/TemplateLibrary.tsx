// The template library: the built-in structures, stack templates and tropes
// by tab, with genre filters for stack templates and a search over every
// template's name, description, genres and beats. Choosing a template hands
// it on; the page's template dialog decides where it goes.

import { useEffect, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import { inkOf } from "../records/colors";
import { smoothPath } from "../records/wavePath";
import type { CustomTemplate } from "./customTemplates";
import type { StoryTemplate } from "./storyTemplate";
import { genreCounts, searchTemplates, subgenreCounts, templateKey } from "./templateSearch";
import { counted } from "../text/counted";

export type TemplateTab = "structure" | "scene" | "trope" | "custom";

export interface TemplateLibraryProps {
  sheets: readonly StoryTemplate[];
  onSelect: (template: StoryTemplate) => void;
  onClose: () => void;
  initialTab?: TemplateTab;
  customTemplates?: readonly CustomTemplate[];
  onSelectCustomTemplate?: (template: CustomTemplate) => void;
  onDeleteCustomTemplate?: (id: string) => void;
  /** Without it the library offers no save form. */
  onSaveTemplate?: (name: string, description: string, includeCards: boolean) => void;
  openSaveOnMount?: boolean;
  /** A message about the last save, such as cards that could not be stored. */
  notice?: string | null;
}

function SaveForm({ onSave, onClose }: { onSave: (name: string, description: string, includeCards: boolean) => void; onClose: () => void }) {
  const [name, setName] = useState("");
  const [description, setDescription] = useState("");
  const [includeCards, setIncludeCards] = useState(false);
  const nameField = useRef<HTMLInputElement>(null);
  useEffect(() => {
    const timer = setTimeout(() => nameField.current?.focus(), 40);
    return () => clearTimeout(timer);
  }, []);
  const save = () => {
    if (!name.trim()) return;
    onSave(name.trim(), description.trim(), includeCards);
    onClose();
  };
  const keys = (event: KeyboardEvent) => {
    if (event.key === "Enter") save();
    else if (event.key === "Escape") onClose();
  };
  const field = "rounded border border-card-border bg-transparent px-2 py-1 text-sm";
  return (
    <div data-save-form className="flex flex-wrap items-center gap-2 border-b border-card-border px-3 py-2">
      <input ref={nameField} className={field} placeholder="Template name…" value={name} onChange={(e) => setName(e.currentTarget.value)} onKeyDown={keys} />
      <input className={`${field} flex-1`} placeholder="Short description (optional)…" value={description} onChange={(e) => setDescription(e.currentTarget.value)} onKeyDown={keys} />
      <label className="flex items-center gap-1 text-sm">
        <input type="checkbox" checked={includeCards} onChange={(e) => setIncludeCards(e.currentTarget.checked)} />
        Include scene cards
      </label>
      <button type="button" className="rounded bg-indigo-500 px-3 py-1 text-sm text-white disabled:opacity-40" disabled={!name.trim()} onClick={save}>
        Save
      </button>
      <button type="button" className="px-2 text-sm" onClick={onClose}>
        Cancel
      </button>
    </div>
  );
}

function CustomRow({ template, onUse, onDelete }: { template: CustomTemplate; onUse?: () => void; onDelete?: () => void }) {
  const [hover, setHover] = useState(false);
  const saved = new Date(template.createdAt).toLocaleDateString(undefined, { day: "numeric", month: "short", year: "numeric" });
  return (
    <div data-custom-template={template.name} className="flex items-center gap-3 rounded-lg border border-card-border p-2" onPointerEnter={() => setHover(true)} onPointerLeave={() => setHover(false)}>
      <div className="flex-1">
        <p className="font-medium">
          {template.name} {template.includesCards && <span className="rounded bg-indigo-500/10 px-1.5 text-xs text-indigo-500">Snapshot</span>}
        </p>
        <p className="text-xs text-muted">
          {counted(template.slots, "beat")} · {counted(template.actMarkers.length + 1, "act")}
        </p>
        {template.description && <p className="text-xs">{template.description}</p>}
        <p className="text-xs text-muted">Saved {saved}</p>
      </div>
      {hover && onDelete && (
        <button type="button" className="text-xs text-red-500" onClick={onDelete}>
          ✕ Delete
        </button>
      )}
      <button type="button" className="rounded border border-card-border px-2 py-1 text-sm" onClick={onUse}>
        Use template
      </button>
    </div>
  );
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
        {counted(template.slots, "beat")} · {counted(template.actMarkers.length + 1, "act")}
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
      <span className="text-xs text-muted">{counted(template.slots, "beat")}</span>
      <span className="mt-auto flex flex-wrap gap-1 text-[10px]">
        {genres.slice(0, 2).map((g) => (
          <span key={g} className="rounded px-1.5" style={{ color: inkOf(genreColour(g)), background: `${genreColour(g)}1a` }}>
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

export function TemplateLibrary(props: TemplateLibraryProps) {
  const { sheets, onSelect, onClose, initialTab = "structure", customTemplates = [], onSaveTemplate, notice } = props;
  const [tab, setTab] = useState<TemplateTab>(initialTab);
  const [saving, setSaving] = useState(props.openSaveOnMount === true && onSaveTemplate !== undefined);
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

  // With a genre chosen, the stack templates' groups flow side by side, each
  // as wide as its cards (at most the full width).
  const stackGroups = (templates: readonly StoryTemplate[]) => (
    <div className="flex flex-wrap items-start gap-x-4">
      {byCategory(templates).map(([name, group]) => (
        <section key={name} className="mb-3" style={{ width: `min(100%, ${group.length * 158 + (group.length - 1) * 8}px)` }}>
          <h3 className="mb-1 text-xs font-semibold text-muted">
            {name} ({group.length})
          </h3>
          <div className="grid gap-2" style={{ gridTemplateColumns: "repeat(auto-fill, 158px)" }}>
            {group.map((t) => (
              <SceneCard key={templateKey(t)} template={t} onSelect={onSelect} />
            ))}
          </div>
        </section>
      ))}
    </div>
  );

  const customRows = (list: readonly CustomTemplate[]) => (
    <div className="flex flex-col gap-2">
      {list.map((t) => (
        <CustomRow
          key={t.id}
          template={t}
          onUse={() => props.onSelectCustomTemplate?.(t)}
          onDelete={props.onDeleteCustomTemplate && (() => props.onDeleteCustomTemplate?.(t.id))}
        />
      ))}
    </div>
  );

  const results = () => {
    const found = searchTemplates(sheets, query);
    const q = query.trim().toLowerCase();
    const custom = customTemplates.filter((t) => t.name.toLowerCase().includes(q) || t.description.toLowerCase().includes(q));
    const sections = [
      { title: "Story Structures ", list: found.structures, body: () => arcGrid(found.structures) },
      { title: "Scene Templates ", list: found.scenes, body: () => sceneGrid(found.scenes) },
      { title: "Arc Tropes ", list: found.tropes, body: () => grouped(found.tropes, arcGrid) },
      { title: "Custom Templates ", list: custom, body: () => customRows(custom) },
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
    if (tab === "custom") return customRows(customTemplates);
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
    return genre === "All" ? sceneGrid(shown) : stackGroups(shown);
  };

  const chip = (label: string, count: number, on: boolean, choose: () => void) => (
    <button key={label} type="button" aria-pressed={on} className={`rounded-full border px-2 py-0.5 text-xs ${on ? "border-indigo-500 bg-indigo-500 text-white" : "border-card-border"}`} onClick={choose}>
      {label} {count}
    </button>
  );

  return (
    <section data-template-library aria-label="Template library" className="mx-3 mt-2 flex max-h-[60vh] flex-col rounded-xl border border-card-border bg-card-bg shadow-lg">
      <header className="flex flex-wrap items-center gap-2 border-b border-card-border px-3 py-2">
        {onSaveTemplate && (
          <button type="button" aria-expanded={saving} className="rounded-md border border-card-border px-2 py-1 text-sm" onClick={() => setSaving(!saving)}>
            Save current project as template
          </button>
        )}
        <input
          type="search"
          placeholder="Search all templates…"
          value={query}
          onChange={(e) => setQuery(e.currentTarget.value)}
          className={`rounded border border-card-border bg-transparent px-2 py-1 text-sm ${query ? "w-48" : "w-36"}`}
        />
        <div role="tablist" className="flex gap-1">
          {[...tabs, ...(customTemplates.length > 0 ? [{ id: "custom" as const, label: `Custom (${customTemplates.length})` }] : [])].map(({ id, label }) => (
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
      {saving && onSaveTemplate && <SaveForm onSave={onSaveTemplate} onClose={() => setSaving(false)} />}
      {notice && (
        <p role="alert" className="px-3 pt-2 text-sm text-red-600">
          {notice}
        </p>
      )}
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
