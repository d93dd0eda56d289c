import { useCallback, useEffect, useRef, useState } from "react";
import { useEscapeFirst } from "../settings/useEscapeFirst";
import type { BeatSnapshot } from "../../storage/beatSnapshots";
import { maxAutoSnapshots, maxManualSnapshots } from "../../storage/beatSnapshots";
import { snapshotWhen } from "./snapshotEdits";

export interface VersionsMenuProps {
  list: readonly BeatSnapshot[];
  isDark: boolean;
  onSaveNow: () => void;
  onRename: (ts: number, name: string) => void;
  onRestore: (snapshot: BeatSnapshot) => void;
  onDelete: (ts: number) => void;
  buttonClassName: string;
}

/** The tools row's "Versions" button and its list of the beat's saved versions. */
export function VersionsMenu(props: VersionsMenuProps) {
  const [open, setOpen] = useState(false);
  const [renaming, setRenaming] = useState<number | null>(null);
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const outside = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [open]);

  const hide = useCallback(() => setOpen(false), []);
  useEscapeFirst(open && renaming === null, hide);

  const restore = (snapshot: BeatSnapshot) => {
    setOpen(false);
    props.onRestore(snapshot);
  };

  return (
    <div ref={box} className="relative" data-versions>
      <button
        type="button"
        className={props.buttonClassName + (open ? " bg-black/15 font-semibold" : "")}
        title={props.list.length > 0 ? `Version snapshots — ${props.list.length} saved` : "Version snapshots"}
        onClick={() => setOpen(!open)}
      >
        Versions
        {props.list.length > 0 && <span className="ml-1 rounded bg-black/10 px-1 text-[10px]">{props.list.length}</span>}
      </button>
      {open && (
        <div
          className={`absolute left-0 top-full z-20 mt-1 w-[290px] rounded-md border p-2 text-xs shadow-lg ${props.isDark ? "border-white/10 bg-slate-800 text-slate-100" : "border-black/10 bg-white text-slate-900"}`}
          data-versions-popup
        >
          <div className="mb-1 flex items-center">
            <span className="flex-1 font-semibold">Snapshots</span>
            <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" onClick={props.onSaveNow}>
              + Save now
            </button>
          </div>
          {props.list.length === 0 ? (
            <p className="py-2 opacity-60">
              No snapshots yet.
              <br />
              Click "Save now" to capture the current state.
            </p>
          ) : (
            <ul className="max-h-72 overflow-auto">
              {props.list.map((snapshot) => (
                <li key={snapshot.ts} className="group flex items-center gap-1 rounded px-1 py-1 hover:bg-black/5" data-version-row>
                  <div className="min-w-0 flex-1">
                    {renaming === snapshot.ts ? (
                      <RenameInput
                        label={snapshot.label}
                        onDone={(name) => {
                          setRenaming(null);
                          if (name !== null) props.onRename(snapshot.ts, name);
                        }}
                      />
                    ) : (
                      <button type="button" className="block w-full truncate text-left" title="Click to rename" onClick={() => setRenaming(snapshot.ts)}>
                        {snapshot.label}
                      </button>
                    )}
                    <div className="opacity-60">{snapshotWhen(snapshot.ts)}</div>
                  </div>
                  <button type="button" className="invisible rounded px-1 hover:bg-black/10 group-hover:visible" onClick={() => restore(snapshot)}>
                    Restore
                  </button>
                  <button type="button" className="invisible rounded px-1 hover:bg-black/10 group-hover:visible" title="Delete snapshot" onClick={() => props.onDelete(snapshot.ts)}>
                    ✕
                  </button>
                </li>
              ))}
            </ul>
          )}
          <p className="mt-1 border-t border-black/10 pt-1 opacity-60">
            {"Auto-saves a version when you close after edits · up to "}
            {maxManualSnapshots}
            {" manual + "}
            {maxAutoSnapshots}
            {" auto per beat · saved locally."}
          </p>
        </div>
      )}
    </div>
  );
}

/** The label as an input: Enter or leaving stores it, Escape abandons (null). */
function RenameInput({ label, onDone }: { label: string; onDone: (name: string | null) => void }) {
  const [text, setText] = useState(label);
  const done = useRef(false);
  const finish = (name: string | null) => {
    if (done.current) return;
    done.current = true;
    onDone(name);
  };
  return (
    <input
      autoFocus
      aria-label="Snapshot name"
      className="w-full rounded border border-black/20 bg-transparent px-1"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => finish(text)}
      onKeyDown={(event) => {
        if (event.key === "Enter") finish(text);
        if (event.key === "Escape") {
          event.preventDefault();
          event.stopPropagation();
          finish(null);
        }
      }}
    />
  );
}
