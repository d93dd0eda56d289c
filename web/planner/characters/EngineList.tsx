// The list both engines share: a heading line with the list's title, "Clear
// filter" while the board is filtered and the engine's own controls at the
// right; the rows, each with its filter box; the hint shown when the list is
// empty; and the add button that turns into a name field.

import { useState, type HTMLAttributes, type ReactNode } from "react";
import type { EngineKind } from "./EngineFrame";

export interface EngineListProps {
  kind: EngineKind;
  /** "Character" or "Location": the list's title and the add field's words. */
  noun: string;
  names: readonly string[];
  filtered: boolean;
  onClearFilter(): void;
  /** Beside the title, at the right (the character order switch). */
  controls?: ReactNode;
  emptyHint: string;
  onAdd?: (name: string) => void;
  children: ReactNode;
}

export function EngineList({ kind, noun, names, filtered, onClearFilter, controls, emptyHint, onAdd, children }: EngineListProps) {
  return (
    <div {...{ [`data-${kind}-list`]: true }} className="flex flex-col gap-1">
      <div className="flex items-center gap-2 text-xs">
        <span className="font-semibold">{`${noun}s`}</span>
        {filtered && (
          <button type="button" className="underline" onClick={onClearFilter}>
            Clear filter
          </button>
        )}
        {controls}
      </div>
      {children}
      {names.length === 0 && <p className="text-xs opacity-70">{emptyHint}</p>}
      {onAdd && <AddNameField noun={noun} names={names} onAdd={onAdd} />}
    </div>
  );
}

/** "+ Add …", which becomes a field: Enter or leaving it adds a new, non-empty name; Escape cancels. */
function AddNameField({ noun, names, onAdd }: { noun: string; names: readonly string[]; onAdd(name: string): void }) {
  const [adding, setAdding] = useState<string | null>(null);
  const addTyped = () => {
    const name = (adding ?? "").trim();
    if (name && !names.includes(name)) onAdd(name);
    setAdding(null);
  };

  if (adding === null)
    return (
      <button type="button" className="mt-1 self-start rounded bg-slate-200 px-2 py-1 text-xs text-slate-800" onClick={() => setAdding("")}>
        {`+ Add ${noun}`}
      </button>
    );
  return (
    <input
      aria-label={`New ${noun.toLowerCase()}`}
      autoFocus
      className="mt-1 rounded border border-slate-300 px-2 py-1 text-sm text-slate-800"
      placeholder={`${noun} name…`}
      value={adding}
      onChange={(e) => setAdding(e.target.value)}
      onBlur={addTyped}
      onKeyDown={(e) => {
        if (e.key === "Enter") addTyped();
        else if (e.key === "Escape") {
          e.stopPropagation();
          setAdding(null);
        }
      }}
    />
  );
}

export interface EngineRowProps extends Omit<HTMLAttributes<HTMLDivElement>, "onSelect"> {
  kind: EngineKind;
  name: string;
  filtered: boolean;
  /** The filter box's title, which says what a click on it does. */
  filterTitle: string;
  onToggleFilter(name: string): void;
  onSelect(name: string): void;
}

/** One row: a click or Enter selects the name; its filter box toggles the name in the board's filter. */
export function EngineRow({ kind, name, filtered, filterTitle, onToggleFilter, onSelect, className = "", children, ...row }: EngineRowProps) {
  return (
    <div
      {...{ [`data-${kind}-row`]: name }}
      role="button"
      tabIndex={0}
      className={`relative flex cursor-pointer items-center gap-2 rounded px-1 py-1 text-sm hover:bg-black/5 ${className}`}
      onClick={() => onSelect(name)}
      onKeyDown={(e) => e.key === "Enter" && onSelect(name)}
      {...row}
    >
      <button
        type="button"
        role="checkbox"
        aria-checked={filtered}
        title={filterTitle}
        className="flex h-4 w-4 shrink-0 items-center justify-center rounded border border-slate-400 text-[10px]"
        onClick={(e) => {
          e.stopPropagation();
          onToggleFilter(name);
        }}
      >
        {filtered ? "✓" : ""}
      </button>
      {children}
    </div>
  );
}
