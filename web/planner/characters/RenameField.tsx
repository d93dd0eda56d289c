// A character's name that turns into an input: Enter or leaving it renames,
// Escape cancels. A name being typed is also handed on when the field goes
// away without a blur, and before a save.

import { useEffect, useRef } from "react";
import { addPendingEdit, removePendingEdit } from "../store/pendingCardEdits";

export interface RenameFieldProps {
  name: string;
  draft: string | null;
  onDraftChange(draft: string | null): void;
  onRename(newName: string): void;
}

export function RenameField({ name, draft, onDraftChange, onRename }: RenameFieldProps) {
  const latest = useRef({ name, draft, onRename });
  latest.current = { name, draft, onRename };
  const editing = draft !== null;
  useEffect(() => {
    if (!editing) return;
    // Left while editing (the panel closed, the project saved): the typed name is kept.
    const flush = () => {
      const { name: n, draft: d, onRename: rename } = latest.current;
      const trimmed = (d ?? "").trim();
      latest.current = { ...latest.current, draft: null };
      if (trimmed && trimmed !== n) rename(trimmed);
    };
    addPendingEdit(flush);
    return () => {
      removePendingEdit(flush);
      flush();
    };
  }, [editing]);

  const commit = () => {
    const trimmed = (draft ?? "").trim();
    latest.current = { ...latest.current, draft: null };
    onDraftChange(null);
    if (trimmed && trimmed !== name) onRename(trimmed);
  };

  if (!editing) {
    return (
      <button type="button" title="Click to rename" className="truncate text-left text-base font-semibold" onClick={() => onDraftChange(name)}>
        {name}
      </button>
    );
  }
  return (
    <input
      aria-label="Character name"
      autoFocus
      className="min-w-0 rounded border border-slate-300 px-1 text-base text-slate-800"
      value={draft}
      onChange={(e) => onDraftChange(e.target.value)}
      onBlur={commit}
      onKeyDown={(e) => {
        if (e.key === "Enter") commit();
        else if (e.key === "Escape") {
          e.stopPropagation();
          latest.current = { ...latest.current, draft: null };
          onDraftChange(null);
        }
      }}
    />
  );
}
