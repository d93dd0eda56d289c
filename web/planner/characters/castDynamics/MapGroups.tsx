// The Character Map's groups: a coloured zone around chosen characters,
// made, edited and deleted from the sidebar.

import { memo, useState } from "react";
import { cleanCanvasText } from "../canvasText";
import type { CharacterCluster, CharRelTree } from "../../records/relationshipRecords";

const groupColors = ["#6366f1", "#ec4899", "#f59e0b", "#22c55e", "#06b6d4", "#ef4444", "#8b5cf6", "#f97316"] as const;

interface Draft {
  id: string | null;
  name: string;
  color: string;
  chars: string[];
}

export const MapGroups = memo(function MapGroups({ chars, tree, change }: { chars: readonly string[]; tree: CharRelTree; change(next: CharRelTree): void }) {
  const [draft, setDraft] = useState<Draft | null>(null);
  const save = (d: Draft) => {
    const name = cleanCanvasText(d.name.trim(), 60);
    if (d.id === null) {
      const cluster: CharacterCluster = { id: `cl-${Date.now()}`, name, color: d.color, chars: d.chars };
      change({ ...tree, clusters: [...tree.clusters, cluster] });
    } else change({ ...tree, clusters: tree.clusters.map((c) => (c.id === d.id ? { ...c, name, color: d.color, chars: d.chars } : c)) });
    setDraft(null);
  };
  return (
    <section className="flex flex-col gap-1 text-sm">
      <div className="flex items-center justify-between">
        <h3 className="font-semibold">Groups</h3>
        <button type="button" onClick={() => setDraft({ id: null, name: "", color: groupColors[0], chars: [] })}>
          + Group
        </button>
      </div>
      {draft && (
        <div data-group-form className="flex flex-col gap-1 rounded border border-card-border p-2">
          <input className="rounded border border-card-border px-1" placeholder="Group name" maxLength={60} value={draft.name} onChange={(e) => setDraft({ ...draft, name: e.target.value })} />
          <div className="flex gap-1">
            {groupColors.map((c) => (
              <button key={c} type="button" aria-label={c} aria-pressed={draft.color === c} className={`h-5 w-5 rounded-full ${draft.color === c ? "ring-2 ring-black" : ""}`} style={{ background: c }} onClick={() => setDraft({ ...draft, color: c })} />
            ))}
          </div>
          {chars.map((c) => (
            <label key={c} className="text-xs">
              <input
                type="checkbox"
                checked={draft.chars.includes(c)}
                onChange={(e) => setDraft({ ...draft, chars: e.target.checked ? [...draft.chars, c] : draft.chars.filter((n) => n !== c) })}
              />{" "}
              {c}
            </label>
          ))}
          <div className="flex gap-2">
            <button type="button" disabled={!draft.name.trim() || draft.chars.length < 2} onClick={() => save(draft)}>
              {draft.id === null ? "Create Group" : "Save Changes"}
            </button>
            <button type="button" onClick={() => setDraft(null)}>
              Cancel
            </button>
          </div>
        </div>
      )}
      {tree.clusters.length === 0 && !draft && <p className="text-xs opacity-70">Click + Group to zone characters together on the canvas.</p>}
      {tree.clusters.map((c) => (
        <div key={c.id} className="flex items-center gap-1 text-xs">
          <span className="h-3 w-3 rounded-full" style={{ background: c.color }} />
          <span className="flex-1">{c.name}</span>
          <span>{c.chars.length}</span>
          <button type="button" aria-label={`Edit ${c.name}`} onClick={() => setDraft({ id: c.id, name: c.name, color: c.color, chars: [...c.chars] })}>
            ✎
          </button>
          <button type="button" aria-label={`Delete ${c.name}`} onClick={() => change({ ...tree, clusters: tree.clusters.filter((x) => x.id !== c.id) })}>
            ×
          </button>
        </div>
      ))}
    </section>
  );
});
