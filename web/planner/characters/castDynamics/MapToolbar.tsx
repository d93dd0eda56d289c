// The Character Map's toolbar: a pill per character to pick it, the zoom,
// Auto-arrange and the map's Undo.

import { characterColor } from "../../records/colors";

interface MapToolbarProps {
  chars: readonly string[];
  selected: readonly string[];
  charColors: Readonly<Record<string, string>>;
  zoom: number;
  canUndo: boolean;
  onCharacter(name: string): void;
  onArrange(): void;
  onUndo(): void;
}

export function MapToolbar(props: MapToolbarProps) {
  return (
    <div className="flex flex-wrap items-center gap-1 border-b border-card-border px-2 py-1 text-xs">
      {props.chars.map((name) => (
        <button
          key={name}
          type="button"
          data-map-pill={name}
          aria-pressed={props.selected.includes(name)}
          className="rounded-full px-2"
          style={props.selected.includes(name) ? { background: characterColor(name, props.charColors), color: "white" } : { border: "1px solid #cbd5e1" }}
          onClick={() => props.onCharacter(name)}
        >
          {name}
        </button>
      ))}
      <span className="ml-auto" data-zoom>
        {Math.round(props.zoom * 100)}%
      </span>
      <button type="button" onClick={props.onArrange}>
        Auto-arrange
      </button>
      <button type="button" disabled={!props.canUndo} onClick={props.onUndo}>
        Undo
      </button>
    </div>
  );
}
