// The 3 : 4 tile of a library card in the palette: tinted from the bottom in
// the card's lens colour, its name opening the card's detail, the definition
// sliding up while the pointer rests on it, and on hover "+ Add to track"
// and, where the card can be unsaved, "✕". Dragging it puts it on the board.

import { useEffect, useRef, useState, type DragEvent } from "react";
import { useDefinitionScroll } from "../../library/cards/ScrollingDefinition";
import type { Meter } from "./tileMeters";
import { TileMeters } from "./TileMeters";

/** How long "✓ Added" shows after "+ Add to track". */
const addedMs = 900;
/** How long after a drag of the tile a click on its name is taken as part of the drag. */
const clickGuardMs = 300;

export interface PaletteTileProps {
  name: string;
  definition: string;
  number: string;
  category: string;
  color: string;
  meters: readonly Meter[];
  /** Under the name: the scene the card sits in. */
  note?: string;
  data: Record<string, string | number>;
  onOpen(): void;
  onAdd(): void;
  onRemove?(): void;
  onDragStart(event: DragEvent): void;
  onDragOver?(event: DragEvent): void;
}

export function PaletteTile(props: PaletteTileProps) {
  const scroll = useDefinitionScroll();
  const [added, setAdded] = useState(false);
  const addedTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  // A click that ends a drag of the tile is part of the drag.
  const dragged = useRef(false);
  const dragTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(
    () => () => {
      clearTimeout(addedTimer.current);
      clearTimeout(dragTimer.current);
    },
    [],
  );

  const add = () => {
    if (added) return;
    setAdded(true);
    addedTimer.current = setTimeout(() => setAdded(false), addedMs);
    props.onAdd();
  };
  const open = () => {
    if (dragged.current) {
      dragged.current = false;
      return;
    }
    props.onOpen();
  };

  return (
    <div
      draggable
      title={`${props.name} — drag to add · click to view`}
      className="group relative flex aspect-[3/4] cursor-grab flex-col rounded-xl border border-card-border bg-card-bg p-3 shadow-sm transition-shadow hover:shadow-md"
      style={{ backgroundImage: `linear-gradient(to top, ${props.color}33, transparent 60%)` }}
      {...props.data}
      {...scroll.handlers}
      onDragStart={(event) => {
        clearTimeout(dragTimer.current);
        dragged.current = true;
        props.onDragStart(event);
      }}
      onDragEnd={() => {
        clearTimeout(dragTimer.current);
        dragTimer.current = setTimeout(() => (dragged.current = false), clickGuardMs);
      }}
      onDragOver={props.onDragOver}
    >
      {props.onRemove && (
        <button
          type="button"
          aria-label="Remove from saved"
          title="Remove from saved"
          className="absolute right-2 top-2 flex h-5 w-5 items-center justify-center rounded-full text-[10px] text-muted opacity-0 transition-opacity group-hover:opacity-100 hover:bg-highlight hover:text-foreground focus:opacity-100"
          onClick={props.onRemove}
        >
          ✕
        </button>
      )}
      <button type="button" data-tile-name className="pr-5 text-left font-serif text-sm font-semibold leading-tight text-foreground hover:underline" onClick={open}>
        {props.name}
      </button>
      {props.note && <div className="mt-0.5 truncate text-[10px] font-medium text-accent-blue">{props.note}</div>}
      {scroll.view(<p className="text-xs leading-snug text-muted">{props.definition}</p>, "mt-1.5")}
      <button
        type="button"
        className={`mt-2 self-start rounded-md border px-2 py-0.5 text-[11px] font-semibold transition-opacity focus:opacity-100 ${
          added ? "border-emerald-500 text-emerald-600 opacity-100" : "border-card-border bg-card-bg text-foreground opacity-0 hover:bg-highlight group-hover:opacity-100"
        }`}
        onClick={add}
      >
        {added ? "✓ Added" : "+ Add to track"}
      </button>
      <div className="mt-2 flex items-end justify-between gap-2 text-[10px] text-muted">
        <div className="min-w-0">
          <div className="font-mono">{props.number}</div>
          <div className="truncate">{props.category}</div>
        </div>
        <TileMeters meters={props.meters} />
      </div>
    </div>
  );
}
