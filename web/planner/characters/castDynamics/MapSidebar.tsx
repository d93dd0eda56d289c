// The Character Map's sidebar: making a relationship in link mode, a
// selected relationship and its members, the selected characters, one
// character's title and scenes, and the list of every relationship.

import { memo, useEffect, useState, type ReactNode } from "react";
import { cleanCanvasText } from "../canvasText";
import { inkOf } from "../../records/colors";
import { entryId } from "../../records/entryIds";
import { relationshipTypeLabel, relationshipTypes, type CharRelTree, type Relationship } from "../../records/relationshipRecords";
import { own, withOwn } from "../../records/recordValues";
import { relationshipScene, selectionScene } from "./castScenes";
import { drawnRelationships, scenesWith, type SceneButton } from "./mapScenes";
import { counted } from "../../text/counted";

/** What a click on the map does: select, draw a link, or edit the groups. */
export type MapMode = "normal" | "link" | "edit";

export interface MapSidebarProps {
  chars: readonly string[];
  tree: CharRelTree;
  /** Every change of the map goes through here, its undo state saved first. */
  change(next: CharRelTree): void;
  mode: MapMode;
  onMode(mode: MapMode): void;
  selected: readonly string[];
  onSelected(names: string[]): void;
  relId: string | null;
  onRel(id: string | null): void;
  sceneChars: readonly (readonly string[] | null)[];
  chapterTitles: readonly (string | null)[];
  slotTitles: readonly (string | null)[];
  onGoToSlot(slot: number): void;
  onAddOrphanScene(request: ReturnType<typeof selectionScene>): void;
}

/** A text field that hands its cleaned text on when it loses focus or on Enter. */
function CommitField({ value, limit, placeholder, label, onCommit }: { value: string; limit: number; placeholder?: string; label: string; onCommit(text: string): void }) {
  const [draft, setDraft] = useState(value);
  useEffect(() => setDraft(value), [value]);
  const commit = () => {
    const clean = cleanCanvasText(draft, limit);
    if (clean !== value) onCommit(clean);
    else setDraft(value);
  };
  return (
    <input
      aria-label={label}
      className="w-full rounded border border-card-border px-1"
      placeholder={placeholder}
      value={draft}
      onChange={(e) => setDraft(e.target.value)}
      onBlur={commit}
      onKeyDown={(e) => e.key === "Enter" && e.currentTarget.blur()}
    />
  );
}

function Scenes({ list, empty, onGoToSlot }: { list: SceneButton[]; empty: string; onGoToSlot(slot: number): void }) {
  if (list.length === 0) return <p className="text-xs opacity-70">{empty}</p>;
  return (
    <div className="flex flex-col gap-1">
      {list.map((s) => (
        <button key={s.slot} type="button" className="text-left text-xs underline" onClick={() => onGoToSlot(s.slot)}>
          {s.track && <span className="opacity-70">{s.track} </span>}
          Scene {s.slot + 1}
          {s.title && ` — ${s.title}`}
        </button>
      ))}
    </div>
  );
}

const scenesLabel = (n: number, shared: boolean) => counted(n, shared ? "shared scene" : "scene");

function RelationshipRow({ r, onOpen, scenes }: { r: Relationship; onOpen(): void; scenes: number | null }) {
  return (
    <button type="button" data-relationship-row={r.id} className="block w-full rounded px-1 text-left text-xs hover:bg-black/5" onClick={onOpen}>
      <span style={{ color: inkOf(relationshipTypes[r.type]?.color ?? "#94a3b8") }}>{relationshipTypeLabel(r)}</span> {r.label}
      <span className="block opacity-70">
        {r.chars.slice(0, 5).join(", ")}
        {r.chars.length > 5 && ` +${r.chars.length - 5}`}
        {scenes !== null && ` · ${scenesLabel(scenes, false)}`}
      </span>
    </button>
  );
}

function LinkForm({ selected, onSelected, onCreate }: { selected: readonly string[]; onSelected(names: string[]): void; onCreate(r: Omit<Relationship, "id">): void }) {
  const [label, setLabel] = useState("");
  const [type, setType] = useState("other");
  const [custom, setCustom] = useState("");
  const [arcStart, setArcStart] = useState("");
  const [arcEnd, setArcEnd] = useState("");
  const [directed, setDirected] = useState(false);
  if (selected.length < 2) return null;
  const create = () => {
    const r: Omit<Relationship, "id"> = { chars: [...selected], label: cleanCanvasText(label.trim(), 120) || selected.join(", "), type };
    if (type === "other" && cleanCanvasText(custom.trim(), 60)) r.customTypeLabel = cleanCanvasText(custom.trim(), 60);
    if (cleanCanvasText(arcStart.trim(), 100)) r.arcStart = cleanCanvasText(arcStart.trim(), 100);
    if (cleanCanvasText(arcEnd.trim(), 100)) r.arcEnd = cleanCanvasText(arcEnd.trim(), 100);
    if (directed && selected.length === 2) r.directed = true;
    onCreate(r);
  };
  return (
    <div className="flex flex-col gap-1">
      <label className="text-xs">
        Relationship label
        <input className="w-full rounded border border-card-border px-1" placeholder={selected.join(", ")} value={label} onChange={(e) => setLabel(e.target.value)} />
      </label>
      <label className="text-xs">
        Type
        <select className="w-full rounded border border-card-border" value={type} onChange={(e) => setType(e.target.value)}>
          {Object.entries(relationshipTypes).map(([key, t]) => (
            <option key={key} value={key}>
              {t.label}
            </option>
          ))}
        </select>
      </label>
      {type === "other" && <input className="rounded border border-card-border px-1" placeholder="Custom type name…" value={custom} onChange={(e) => setCustom(e.target.value)} />}
      <label className="text-xs">
        Arc start
        <input className="w-full rounded border border-card-border px-1" placeholder="e.g. Strangers" value={arcStart} onChange={(e) => setArcStart(e.target.value)} />
      </label>
      <label className="text-xs">
        Arc end
        <input className="w-full rounded border border-card-border px-1" placeholder="e.g. Allies" value={arcEnd} onChange={(e) => setArcEnd(e.target.value)} />
      </label>
      {selected.length === 2 && (
        <>
          <label className="text-xs">
            <input type="checkbox" checked={directed} onChange={(e) => setDirected(e.target.checked)} /> Asymmetric — one-way direction (shows moving arrows)
          </label>
          {directed && (
            <div className="text-xs">
              {selected[0]} → {selected[1]}{" "}
              <button type="button" onClick={() => onSelected([selected[1], selected[0]])}>
                Flip
              </button>
            </div>
          )}
        </>
      )}
      <button type="button" className="rounded bg-indigo-600 px-2 py-1 text-white" onClick={create}>
        Add Connection ({counted(selected.length, "character")})
      </button>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-1">
      <h4 className="text-xs font-semibold uppercase opacity-70">{title}</h4>
      {children}
    </section>
  );
}

/** Drawn again only when the map or the selection changes, not while something is dragged. */
export const MapSidebar = memo(function MapSidebar(p: MapSidebarProps) {
  const { tree, change, mode, selected } = p;
  const known = new Set(p.chars);
  const drawn = drawnRelationships(tree, known);
  const rel = p.relId ? tree.relationships.find((r) => r.id === p.relId) ?? null : null;
  const scenes = (names: readonly string[]) => scenesWith(names, p.sceneChars, p.chapterTitles, p.slotTitles);
  const updateRel = (id: string, edit: (r: Relationship) => Relationship) =>
    change({ ...tree, relationships: tree.relationships.map((r) => (r.id === id ? edit(r) : r)) });
  const withOptional = (r: Relationship, key: "arcStart" | "arcEnd", value: string): Relationship => {
    const next = { ...r };
    if (value) next[key] = value;
    else delete next[key];
    return next;
  };

  const title =
    mode === "link" ? "New Relationship" : mode === "edit" ? "Edit Connections" : rel ? "Connection" : selected.length > 1 ? selected.join(" + ") : selected.length === 1 ? selected[0] : "Relationships";

  let body: ReactNode;
  if (mode === "link") {
    body = (
      <>
        <p className="text-xs">{selected.length === 0 ? "Click characters on the canvas (up to 10)." : `${selected.length} selected. Click more or tap a character again to remove.`}</p>
        <LinkForm
          key={selected.length >= 2 ? "form" : "none"}
          selected={selected}
          onSelected={p.onSelected}
          onCreate={(r) => {
            change({ ...tree, relationships: [...tree.relationships, { id: entryId(), ...r }] });
            p.onMode("normal");
            p.onSelected([]);
          }}
        />
      </>
    );
  } else if (rel) {
    const members = rel.chars;
    const editing = mode === "edit";
    body = (
      <>
        <div className="flex items-center gap-1">
          <span className="text-xs" style={{ color: inkOf(relationshipTypes[rel.type]?.color ?? "#94a3b8") }}>
            {relationshipTypeLabel(rel)}
          </span>
          <button
            type="button"
            title="Delete relationship"
            className="ml-auto"
            onClick={() => {
              change({ ...tree, relationships: tree.relationships.filter((r) => r.id !== rel.id) });
              p.onRel(null);
              p.onMode("normal");
            }}
          >
            ×
          </button>
        </div>
        <CommitField label="Relationship label" value={rel.label} limit={120} onCommit={(label) => updateRel(rel.id, (r) => ({ ...r, label }))} />
        {editing ? (
          <>
            <p className="text-xs">Click characters on the canvas to add or remove them. At least 2 required.</p>
            <div className="flex flex-wrap gap-1">
              {members.map((c) => (
                <span key={c} className="rounded bg-black/5 px-1 text-xs">
                  {c}
                  {members.length > 2 && (
                    <button type="button" aria-label={`Remove ${c}`} onClick={() => updateRel(rel.id, (r) => ({ ...r, chars: r.chars.filter((n) => n !== c) }))}>
                      ×
                    </button>
                  )}
                </span>
              ))}
            </div>
            {p.chars.some((c) => !members.includes(c)) ? (
              <select aria-label="Add character" className="rounded border border-card-border px-1" value="" onChange={(e) => e.target.value && updateRel(rel.id, (r) => ({ ...r, chars: [...r.chars, e.target.value] }))}>
                <option value="">Add character</option>
                {p.chars
                  .filter((c) => !members.includes(c))
                  .map((c) => (
                    <option key={c} value={c}>
                      {c}
                    </option>
                  ))}
              </select>
            ) : (
              <p className="text-xs opacity-70">All characters already linked.</p>
            )}
            <Section title="Relationship details">
              <CommitField label="Arc start" placeholder="e.g. Strangers" value={rel.arcStart ?? ""} limit={100} onCommit={(v) => updateRel(rel.id, (r) => withOptional(r, "arcStart", v))} />
              <CommitField label="Arc end" placeholder="e.g. Allies" value={rel.arcEnd ?? ""} limit={100} onCommit={(v) => updateRel(rel.id, (r) => withOptional(r, "arcEnd", v))} />
              {members.length === 2 && (
                <div className="text-xs">
                  <label>
                    <input type="checkbox" checked={rel.directed === true} onChange={(e) => updateRel(rel.id, (r) => (e.target.checked ? { ...r, directed: true } : (({ directed: _, ...rest }) => rest)(r)))} />{" "}
                    Asymmetric — one-way direction (shows moving arrows)
                  </label>
                  {rel.directed && (
                    <div>
                      {members[0]} → {members[1]}{" "}
                      <button type="button" onClick={() => updateRel(rel.id, (r) => ({ ...r, chars: [...r.chars].reverse() }))}>
                        Flip
                      </button>
                    </div>
                  )}
                </div>
              )}
            </Section>
            <button type="button" onClick={() => p.onMode("normal")}>
              Done
            </button>
          </>
        ) : (
          <>
            <div className="flex flex-wrap items-center gap-1 text-xs">
              {members.join(", ")}
              <button type="button" onClick={() => p.onMode("edit")}>
                Edit
              </button>
            </div>
            {rel.arcStart && <p className="text-xs">Starts: {rel.arcStart}</p>}
            {rel.arcEnd && <p className="text-xs">Ends: {rel.arcEnd}</p>}
            <div className="flex flex-wrap gap-1">
              {Object.entries(relationshipTypes).map(([key, t]) => (
                <button key={key} type="button" aria-pressed={rel.type === key} className="rounded px-1 text-xs" style={rel.type === key ? { background: t.color, color: "white" } : { color: inkOf(t.color) }} onClick={() => updateRel(rel.id, (r) => ({ ...r, type: key }))}>
                  {t.label}
                </button>
              ))}
            </div>
            <button type="button" onClick={() => p.onAddOrphanScene(relationshipScene(rel))}>
              + Create Scene with these characters
            </button>
            {members.length === 2 && (
              <Section title={scenesLabel(scenes(members).length, true)}>
                <Scenes list={scenes(members)} empty="No shared scenes yet." onGoToSlot={p.onGoToSlot} />
              </Section>
            )}
          </>
        )}
      </>
    );
  } else if (selected.length >= 2) {
    const among = drawn.filter(({ members }) => (selected.length === 2 ? selected.every((c) => members.includes(c)) : members.length === selected.length && selected.every((c) => members.includes(c))));
    body = (
      <>
        <div className="flex flex-wrap gap-1">
          {selected.map((c) => (
            <span key={c} className="rounded bg-black/5 px-1 text-xs">
              {c}
            </span>
          ))}
        </div>
        {among.map(({ r }) => (
          <RelationshipRow key={r.id} r={r} scenes={null} onOpen={() => p.onRel(r.id)} />
        ))}
        <button
          type="button"
          onClick={() => {
            p.onSelected([]);
            p.onMode("link");
          }}
        >
          + Add another relationship between them
        </button>
        <button type="button" onClick={() => p.onAddOrphanScene(selectionScene(selected))}>
          + Create Scene with these characters
        </button>
        {selected.length === 2 && (
          <Section title={scenesLabel(scenes(selected).length, true)}>
            <Scenes list={scenes(selected)} empty="No shared scenes yet." onGoToSlot={p.onGoToSlot} />
          </Section>
        )}
      </>
    );
  } else if (selected.length === 1) {
    const name = selected[0];
    const list = scenes([name]);
    body = (
      <>
        <label className="text-xs">
          Character title
          <CommitField
            label="Character title"
            placeholder="e.g. The Antagonist, King of Westmarch"
            value={own(tree.charTitles, name) ?? ""}
            limit={80}
            onCommit={(t) => change({ ...tree, charTitles: withOwn(tree.charTitles, name, t || undefined) })}
          />
        </label>
        <Section title="Connections">
          {drawn
            .filter(({ members }) => members.includes(name))
            .map(({ r }) => (
              <RelationshipRow key={r.id} r={r} scenes={null} onOpen={() => p.onRel(r.id)} />
            ))}
        </Section>
        <Section title={scenesLabel(list.length, false)}>
          <Scenes list={list} empty="No scenes assigned yet." onGoToSlot={p.onGoToSlot} />
        </Section>
      </>
    );
  } else if (p.chars.length === 0) {
    body = <p className="text-xs opacity-70">Add characters in the Character Engine first.</p>;
  } else if (drawn.length === 0) {
    body = <p className="text-xs opacity-70">Click + Link then select characters on the canvas to create a relationship.</p>;
  } else {
    body = drawn.map(({ r, members }) => (
      <RelationshipRow key={r.id} r={r} scenes={members.length === 2 ? scenes(members).length : null} onOpen={() => p.onRel(r.id)} />
    ));
  }

  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center gap-2">
        <h3 className="flex-1 font-semibold">{title}</h3>
        {mode === "link" ? (
          <button type="button" onClick={() => p.onMode("normal")}>
            Cancel
          </button>
        ) : (
          <button
            type="button"
            onClick={() => {
              p.onRel(null);
              p.onSelected([]);
              p.onMode("link");
            }}
          >
            <span aria-hidden>+ </span>Link
          </button>
        )}
      </div>
      {body}
    </div>
  );
});
