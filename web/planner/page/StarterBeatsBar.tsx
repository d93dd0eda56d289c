// The bar above the board: the pacing warnings, the four tool cards and the
// story-marker tile.

import { useRef, useState, type DragEvent } from "react";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import type { TechniqueCard } from "../model/cardRecord";
import { toolCards } from "../model/builtInCards";

export interface StarterBeatsBarProps {
  /** Empty while the start screen is shown. */
  pacingWarnings: readonly string[];
  onAddCard: (card: TechniqueCard) => void;
  /** Hands a dragged tool card to the board's drag handling. */
  onCardDragStart?: (card: TechniqueCard, event: DragEvent) => void;
  onCardDragEnd?: () => void;
  onAddMarker: () => void;
  onMarkerDragStart: () => void;
  onMarkerDragEnd: () => void;
}

export function StarterBeatsBar(props: StarterBeatsBarProps) {
  return (
    <div data-starter-beats className="flex items-center gap-2 px-4 py-2">
      {props.pacingWarnings.length > 0 && <PacingWarnings warnings={props.pacingWarnings} />}
      {toolCards.map((card) => (
        <StarterCard key={card.id} card={card} {...props} />
      ))}
      <button
        type="button"
        draggable
        data-marker-tile
        title="Timeline Marker — drag to position between cards, or click to add at end"
        className="flex h-9 items-center gap-1 rounded-lg border border-dashed border-slate-400 px-3 text-xs font-semibold text-slate-600 hover:bg-slate-100"
        onClick={props.onAddMarker}
        onDragStart={(event) => {
          event.dataTransfer.setData("text/plain", "marker:new");
          event.dataTransfer.effectAllowed = "copy";
          setTextDragImage(event, "| Drop between cards");
          props.onMarkerDragStart();
        }}
        onDragEnd={props.onMarkerDragEnd}
      >
        <span aria-hidden="true">|</span> Marker
      </button>
    </div>
  );
}

function StarterCard({ card, onAddCard, onCardDragStart, onCardDragEnd }: { card: TechniqueCard } & StarterBeatsBarProps) {
  return (
    <div
      data-starter-card={card.name}
      draggable
      className="flex h-9 items-center gap-2 rounded-lg border border-slate-300 bg-white pl-3 pr-1 text-xs font-semibold text-slate-700 shadow-sm"
      style={{ borderLeft: `3px solid ${card.lensColor}` }}
      onDragStart={(event) => onCardDragStart?.(card, event)}
      onDragEnd={() => onCardDragEnd?.()}
    >
      {card.name}
      <button
        type="button"
        aria-label={`Add ${card.name}`}
        className="rounded px-1.5 text-sm text-slate-500 hover:bg-slate-100"
        onClick={() => onAddCard(card)}
      >
        +
      </button>
    </div>
  );
}

function PacingWarnings({ warnings }: { warnings: readonly string[] }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box], open, () => setOpen(false));
  return (
    <div ref={box} className="relative">
      <button type="button" title="Pacing warnings" className="rounded px-2 text-amber-600 hover:bg-amber-50" onClick={() => setOpen(!open)}>
        ⚠
      </button>
      {open && (
        <div role="dialog" aria-label="Pacing" className="absolute left-0 top-full z-50 mt-1 w-80 rounded-lg border border-slate-200 bg-white p-3 text-xs shadow-lg">
          <div className="mb-1 font-semibold">Pacing</div>
          {warnings.map((warning) => (
            <div key={warning}>⚠ {warning}</div>
          ))}
        </div>
      )}
    </div>
  );
}

/** A drag image that is only text. */
function setTextDragImage(event: DragEvent, text: string): void {
  const ghost = document.createElement("div");
  ghost.textContent = text;
  ghost.style.cssText = "position:fixed;top:-100px;left:-100px;padding:2px 6px;font:600 11px sans-serif;background:#fff;border:1px solid #6366f1;border-radius:4px";
  document.body.append(ghost);
  event.dataTransfer.setDragImage?.(ghost, 0, 0);
  setTimeout(() => ghost.remove(), 0);
}
