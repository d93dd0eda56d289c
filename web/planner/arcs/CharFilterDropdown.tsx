// The character filter of the arc panels: a button naming how many
// characters are chosen and, below it, a list with one check box per
// character. The list is drawn over the page, so the panel's scrolling
// column never clips it.

import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";

export interface CharFilterDropdownProps {
  allChars: readonly string[];
  filterChars: readonly string[];
  onToggle(name: string): void;
  onClear(): void;
  accentColor: string;
}

export function CharFilterDropdown({ allChars, filterChars, onToggle, onClear, accentColor }: CharFilterDropdownProps) {
  const [place, setPlace] = useState<{ left: number; top: number; width: number } | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const open = place !== null;

  useEffect(() => {
    if (!open) return;
    // A press on a row must reach the row, so only a press outside both closes the list.
    const close = (event: MouseEvent) => {
      const target = event.target as Node;
      if (button.current?.contains(target) || list.current?.contains(target)) return;
      setPlace(null);
    };
    document.addEventListener("mousedown", close);
    return () => document.removeEventListener("mousedown", close);
  }, [open]);

  const toggleOpen = () => {
    if (open || !button.current) {
      setPlace(null);
      return;
    }
    const rect = button.current.getBoundingClientRect();
    setPlace({ left: rect.left, top: rect.bottom + 4, width: Math.max(180, rect.width) });
  };

  const count = filterChars.length;
  return (
    <>
      <button
        ref={button}
        type="button"
        data-char-filter=""
        className="flex items-center gap-1 rounded border border-white/15 px-2 py-0.5 text-[11px]"
        style={count > 0 ? { color: accentColor, borderColor: accentColor } : undefined}
        onClick={toggleOpen}
      >
        {count === 0 ? "All characters" : `${count} ${count === 1 ? "char" : "chars"}`}
        {count > 0 && (
          <span
            role="button"
            aria-label="Clear characters"
            className="ml-1"
            onClick={(event) => {
              event.stopPropagation();
              onClear();
              setPlace(null);
            }}
          >
            ✕
          </span>
        )}
      </button>
      {place &&
        createPortal(
          <div
            ref={list}
            role="listbox"
            data-char-filter-list=""
            className="fixed z-[1000] overflow-y-auto rounded-md border border-slate-600 bg-slate-800 py-1 text-[12px] text-slate-100 shadow-lg"
            style={{ left: place.left, top: place.top, minWidth: place.width, maxHeight: 280 }}
          >
            {allChars.length === 0 && <div className="px-3 py-1.5 italic opacity-70">No characters added yet.</div>}
            {count > 0 && (
              <button type="button" className="block w-full px-3 py-1 text-left opacity-80 hover:bg-white/10" onClick={onClear}>
                Clear all
              </button>
            )}
            {allChars.map((name) => (
              <label key={name} className="flex cursor-pointer items-center gap-2 px-3 py-1 hover:bg-white/10">
                <input type="checkbox" checked={filterChars.includes(name)} onChange={() => onToggle(name)} />
                <span>{name}</span>
              </label>
            ))}
          </div>,
          document.body,
        )}
    </>
  );
}
