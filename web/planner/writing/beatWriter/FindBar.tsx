// The beat writer's Find & Replace bar.

import type { KeyboardEvent } from "react";

export interface FindBarProps {
  query: string;
  replacement: string;
  count: number;
  current: number;
  onQuery: (query: string) => void;
  onReplacement: (text: string) => void;
  onStep: (step: 1 | -1) => void;
  onReplace: () => void;
  onReplaceAll: () => void;
  onClose: () => void;
}

export function FindBar(props: FindBarProps) {
  const counter = props.query.trim() ? (props.count === 0 ? "No match" : `${props.current + 1} / ${props.count}`) : "";
  const stopEscape = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Escape") return false;
    event.preventDefault();
    props.onClose();
    return true;
  };
  return (
    <div className="flex flex-wrap items-center gap-1 px-4 pt-2 text-xs" data-find-bar>
      <input
        autoFocus
        className="rounded border border-black/10 bg-transparent px-1"
        placeholder="Find…"
        value={props.query}
        onChange={(event) => props.onQuery(event.target.value)}
        onKeyDown={(event) => {
          if (stopEscape(event)) return;
          if (event.key === "Enter") {
            event.preventDefault();
            props.onStep(event.shiftKey ? -1 : 1);
          }
        }}
      />
      <span className="min-w-12 opacity-70" data-find-counter>
        {counter}
      </span>
      <input
        className="rounded border border-black/10 bg-transparent px-1"
        placeholder="Replace with…"
        value={props.replacement}
        onChange={(event) => props.onReplacement(event.target.value)}
        onKeyDown={(event) => {
          if (stopEscape(event)) return;
          if (event.key === "Enter") {
            event.preventDefault();
            props.onReplace();
          }
        }}
      />
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" onClick={props.onReplace}>
        Replace
      </button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" disabled={!props.query.trim()} onClick={props.onReplaceAll}>
        All
      </button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-black/10" aria-label="Close find bar" onClick={props.onClose}>
        ✕
      </button>
    </div>
  );
}
