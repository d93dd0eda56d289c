// The bar above the board: the pacing warnings, the four tool cards and the
// story-marker tile.

import { memo, useRef, useState, type DragEvent, type ReactNode } from "react";
import { setDragImage } from "../../platform/native/webViewDrag";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import type { TechniqueCard } from "../records/cardRecord";
import { toolCards } from "../records/builtInCards";
import { starterBeatAnchor } from "../tour/tourSteps";

export interface StarterBeatsBarProps {
  /** Empty while the start screen is shown. */
  pacingWarnings: readonly string[];
  onAddCard: (card: TechniqueCard) => void;
  /** Hands a dragged tool card to the board's drag handling; the page sees the drag's end itself. */
  onCardDragStart?: (card: TechniqueCard, event: DragEvent) => void;
  onAddMarker: () => void;
  onMarkerDragStart: (event: DragEvent) => void;
}

// Drawn again only when its warnings or callbacks change: the page hands the same callbacks across board edits.
export const StarterBeatsBar = memo(function StarterBeatsBar(props: StarterBeatsBarProps) {
  return (
    <div data-starter-beats data-tour="starter-beats-bar" className="flex items-center gap-2 px-4 py-2">
      {props.pacingWarnings.length > 0 && <PacingWarnings warnings={props.pacingWarnings} />}
      {toolCards.map((card) => (
        <StarterCard key={card.id} card={card} tourAnchor={starterBeatAnchor(card.id)} {...props} />
      ))}
      <button
        type="button"
        draggable
        data-marker-tile
        title="Timeline Marker — drag to position between cards, or click to add at end"
        className="flex h-9 items-center gap-1 rounded-lg border border-dashed border-slate-400 px-3 text-xs font-semibold text-navy-light hover:bg-highlight"
        onClick={props.onAddMarker}
        onDragStart={(event) => {
          setTextDragImage(event, "| Drop between cards");
          props.onMarkerDragStart(event);
        }}
      >
        <span aria-hidden="true">|</span> Marker
      </button>
    </div>
  );
});

/** A tool card as a dashed pill: dragged onto the board, or clicked to add it to the active track. */
function StarterCard({ card, tourAnchor, onAddCard, onCardDragStart }: { card: TechniqueCard; tourAnchor: string } & StarterBeatsBarProps) {
  return (
    <button
      type="button"
      data-starter-card={card.name}
      data-tour={tourAnchor}
      draggable
      title={`${card.name} — drag to arc or click to add`}
      className="flex h-9 shrink-0 cursor-grab items-center gap-2 whitespace-nowrap rounded-full border border-dashed bg-card-bg px-3 text-xs font-semibold text-foreground shadow-sm hover:bg-highlight"
      style={{ borderColor: card.lensColor ?? undefined }}
      onClick={() => onAddCard(card)}
      onDragStart={(event) => {
        setCardDragImage(event, card);
        onCardDragStart?.(card, event);
      }}
    >
      <StarterCardIcon id={card.id} />
      {card.name}
      <span className="text-[10px] font-normal text-muted">drag · click</span>
    </button>
  );
}

/** The drag image of a tool card: a card-sized tile in its colour, held at its centre, gone the next frame. */
function setCardDragImage(event: DragEvent, card: TechniqueCard): void {
  if (!event.dataTransfer?.setDragImage) return;
  const color = card.lensColor ?? "#94a3b8";
  const ghost = document.createElement("div");
  Object.assign(ghost.style, {
    position: "fixed",
    top: "-1000px",
    left: "-1000px",
    width: "192px",
    height: "256px",
    boxSizing: "border-box",
    display: "flex",
    flexDirection: "column",
    alignItems: "center",
    justifyContent: "center",
    gap: "12px",
    borderRadius: "12px",
    borderTop: `3px dashed ${color}`,
    background: `linear-gradient(to bottom, ${color}55, ${color}14 70%), #ffffff`,
    boxShadow: "0 8px 24px #0000002e",
    color: "#1e293b",
    font: "600 12px Inter, system-ui, sans-serif",
    letterSpacing: "0.08em",
  });
  const glyph = document.createElement("div");
  glyph.textContent = "⊞";
  Object.assign(glyph.style, { fontSize: "40px", lineHeight: "1", color });
  const name = document.createElement("div");
  name.textContent = card.name.toUpperCase();
  ghost.append(glyph, name);
  document.body.append(ghost);
  setDragImage(event.dataTransfer, ghost, 96, 128);
  requestAnimationFrame(() => ghost.remove());
}

/** The line drawings of the built-in cards, by card id. */
const starterIcons: Record<number, ReactNode> = {
  [-1]: (
    <>
      <rect x="2" y="2" width="10" height="10" rx="1.5" strokeDasharray="2 1.5" />
      <path d="M7 4.5v5M4.5 7h5" />
    </>
  ),
  [-2]: <path d="M2.5 4h9M2.5 7h9M2.5 10h6" />,
  [-3]: (
    <>
      <circle cx="7" cy="7.5" r="4.5" />
      <path d="M7 5v2.5l1.8 1.2M10.5 1.5l1.5 1.5-1.5 1.5" />
    </>
  ),
  [-4]: (
    <>
      <path d="M1.5 7s2-3.8 5.5-3.8S12.5 7 12.5 7s-2 3.8-5.5 3.8S1.5 7 1.5 7z" />
      <circle cx="7" cy="7" r="1.6" />
    </>
  ),
  [-5]: <path d="M3 4.5A4.5 4.5 0 1 1 2.5 8M3 1.8v2.9h2.9" />,
  [-6]: <path d="M2 3h10v6H6l-3 2.5V9H2z" />,
  [-7]: <path d="M1.5 2h7v4.5h-4L2.5 8.2V6.5h-1zM10.5 5h2v4.5h-1v1.7l-2-1.7h-4V8" />,
  [-8]: (
    <>
      <circle cx="7" cy="8" r="4" />
      <path d="M7 6v2l1.3 1M2 3.5l2-1.8M12 3.5l-2-1.8" />
    </>
  ),
  [-9]: <path d="M2.5 4h.01M2.5 7h.01M2.5 10h.01M5 4h6.5M5 7h6.5M5 10h6.5" />,
  [-10]: (
    <>
      <rect x="1.5" y="2.5" width="11" height="9" rx="1" />
      <circle cx="9.5" cy="5" r="1" />
      <path d="M1.5 10l3.5-3.5 3 3 1.5-1.5 3 2.5" />
    </>
  ),
};

/** The 14-pixel icon of a built-in card (ids -1 to -10), drawn in the current text colour; nothing for other cards. */
function StarterCardIcon({ id }: { id: number }) {
  const drawing = starterIcons[id];
  if (!drawing) return null;
  return (
    <svg
      data-starter-icon={id}
      width={14}
      height={14}
      viewBox="0 0 14 14"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.3}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className="shrink-0"
    >
      {drawing}
    </svg>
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
  if (event.dataTransfer) setDragImage(event.dataTransfer, ghost, 0, 0);
  setTimeout(() => ghost.remove(), 0);
}
