// The Revision History list: the active board's automatic history, newest
// first, each entry restorable.

import { useEffect, useRef } from "react";
import type { RevisionEntry } from "../board/revisionHistory";
import { revisionAge } from "./savedStates";

export interface RevisionHistoryListProps {
  entries: readonly RevisionEntry[];
  onRestore(entry: RevisionEntry): void;
  onClose(): void;
}

export function RevisionHistoryList({ entries, onRestore, onClose }: RevisionHistoryListProps) {
  const list = useRef<HTMLElement>(null);
  useEffect(() => {
    const outside = (e: MouseEvent) => list.current && !list.current.contains(e.target as Node) && onClose();
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [onClose]);
  const now = Date.now();
  return (
    <section ref={list} data-history-list className="flex flex-col rounded-lg border border-slate-200 bg-white text-slate-800 shadow-xl" style={{ width: 300, maxHeight: 400 }}>
      <header className="flex items-center border-b border-slate-200 px-3 py-2">
        <h2 className="flex-1 text-sm font-semibold">Revision History</h2>
        <button type="button" aria-label="Close" onClick={onClose}>
          ✕
        </button>
      </header>
      {entries.length === 0 ? (
        <p className="p-4 text-center text-xs text-slate-500">No history yet — edits are saved automatically</p>
      ) : (
        <ul className="min-h-0 overflow-y-auto">
          {[...entries].reverse().map((entry, i) => (
            <li key={`${entry.ts}-${i}`} data-history-entry className="group flex items-center gap-2 border-b border-slate-100 px-3 py-1.5 text-xs last:border-0">
              <span className="min-w-0 flex-1 truncate">{entry.label}</span>
              <span className="text-slate-400">{revisionAge(entry.ts, now)}</span>
              <button type="button" className="invisible text-indigo-600 group-hover:visible" onClick={() => onRestore(entry)}>
                Restore
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
