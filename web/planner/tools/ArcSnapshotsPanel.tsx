// The Arc Snapshots panel: names and saves a snapshot of the whole project,
// lists the saved ones and restores or deletes them.

import { useEffect, useRef, useState } from "react";
import type { ArcSnapshot } from "../store/arcSnapshots";
import { snapshotMeta } from "./savedStates";

export interface ArcSnapshotsPanelProps {
  snapshots: readonly ArcSnapshot[];
  onSave(name: string): void;
  onRestore(snapshot: ArcSnapshot): void;
  onDelete(id: string): void;
  onClose(): void;
}

export function ArcSnapshotsPanel({ snapshots, onSave, onRestore, onDelete, onClose }: ArcSnapshotsPanelProps) {
  const [name, setName] = useState("");
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  const blank = name.trim() === "";
  const save = () => {
    if (blank) return;
    onSave(name.trim());
    setName("");
  };
  return (
    <section data-snapshots-panel className="rounded-lg border border-slate-200 bg-white text-slate-800 shadow-xl" style={{ width: 340 }}>
      <header className="flex items-center gap-2 border-b border-slate-200 px-3 py-2">
        <span aria-hidden>📷</span>
        <h2 className="flex-1 text-sm font-semibold">Arc Snapshots</h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          ✕
        </button>
      </header>
      <div className="border-b border-slate-200 p-3">
        <div className="mb-1 text-xs text-slate-500">Capture current state</div>
        <div className="flex gap-2">
          <input
            ref={field}
            aria-label="Snapshot name"
            placeholder="e.g. After Act II restructure…"
            className="min-w-0 flex-1 rounded border border-slate-300 px-2 py-1 text-sm"
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={(e) => e.key === "Enter" && save()}
          />
          <button type="button" aria-disabled={blank} className={`rounded bg-indigo-600 px-3 text-sm text-white ${blank ? "opacity-40" : ""}`} onClick={save}>
            Save
          </button>
        </div>
      </div>
      <ul className="overflow-y-auto" style={{ maxHeight: 320 }}>
        {snapshots.length === 0 ? (
          <li className="p-4 text-center text-sm text-slate-500">
            <p>No snapshots yet.</p>
            <p className="text-xs">Save one to capture your current arc structure.</p>
          </li>
        ) : (
          snapshots.map((s) => (
            <li key={s.id} data-snapshot={s.name} className="group border-b border-slate-100 px-3 py-2 last:border-0">
              <div className="flex items-center gap-2">
                <span className="min-w-0 flex-1 truncate text-sm font-medium">{s.name}</span>
                <button type="button" className="text-xs text-indigo-600" onClick={() => onRestore(s)}>
                  Restore
                </button>
                <button type="button" title="Delete snapshot" className="invisible text-xs text-slate-400 group-hover:visible" onClick={() => onDelete(s.id)}>
                  ✕
                </button>
              </div>
              <div className="text-xs text-slate-500">{snapshotMeta(s)}</div>
            </li>
          ))
        )}
      </ul>
    </section>
  );
}
