// "View" and its "Card View" popover: a tile per card height and spread.

import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { CardHeight } from "../panels/pageView";
import {
  cardHeightName, cardHeights, cardSpreadName, cardSpreads, cardViewName, cardViewPopoverPlace, cardViewPopoverWidth,
  type CardSpread,
} from "./cardView";
import { Popover } from "./MenuParts";

export interface CardViewPopoverProps {
  height: CardHeight;
  spread: CardSpread;
  onChoose: (height: CardHeight, spread: CardSpread) => void;
}

export function CardViewButton({ height, spread, onChoose }: CardViewPopoverProps) {
  const button = useRef<HTMLButtonElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  return (
    <>
      <button
        ref={button}
        type="button"
        data-tour="btn-compact"
        aria-haspopup="dialog"
        aria-expanded={place !== null}
        className="flex items-center gap-1.5 rounded-lg px-2.5 py-1 text-sm hover:bg-highlight"
        onClick={() => {
          if (place) return setPlace(null);
          const rect = button.current!.getBoundingClientRect();
          setPlace(cardViewPopoverPlace(rect, window.innerWidth));
        }}
      >
        View
        <CardViewPicture height={height} spread={spread} small />
      </button>
      {place &&
        createPortal(
          <Popover
            open
            onClose={() => setPlace(null)}
            anchor={button}
            label="Card View"
            className="fixed p-3"
            style={{ left: place.left, top: place.top, width: cardViewPopoverWidth }}
          >
            <div className="mb-2 text-sm font-semibold">Card View</div>
            <div className="grid grid-cols-[auto_repeat(3,1fr)] items-center gap-2">
              <span />
              {cardHeights.map((h) => (
                <span key={h} className="text-center text-xs text-muted">{cardHeightName(h)}</span>
              ))}
              {cardSpreads.map((s) => (
                <CardViewRow key={s} spread={s} current={{ height, spread }} onChoose={(h) => {
                  setPlace(null);
                  onChoose(h, s);
                }} />
              ))}
            </div>
          </Popover>,
          document.body,
        )}
    </>
  );
}

function CardViewRow(props: { spread: CardSpread; current: { height: CardHeight; spread: CardSpread }; onChoose: (height: CardHeight) => void }) {
  return (
    <>
      <span className="text-xs text-muted">{cardSpreadName(props.spread)}</span>
      {cardHeights.map((h) => {
        const current = props.current.height === h && props.current.spread === props.spread;
        return (
          <button
            key={h}
            type="button"
            title={cardViewName(h, props.spread)}
            aria-pressed={current}
            className={`flex h-16 items-center justify-center rounded-lg border hover:bg-highlight ${current ? "border-2 border-accent-blue" : "border-card-border"}`}
            onClick={() => props.onChoose(h)}
          >
            <CardViewPicture height={h} spread={props.spread} />
          </button>
        );
      })}
    </>
  );
}

const cardHeightsPx: Record<CardHeight, number> = { full: 22, mini: 14, compact: 8 };

/** Cards drawn as bars: one when stacked, three side by side when fanned. */
function CardViewPicture({ height, spread, small = false }: { height: CardHeight; spread: CardSpread; small?: boolean }) {
  const scale = small ? 0.6 : 1;
  const count = spread === "fanned" ? 3 : 1;
  return (
    <span className="flex items-end gap-0.5" aria-hidden>
      {Array.from({ length: count }, (_, i) => (
        <span
          key={i}
          className="inline-block rounded-sm bg-accent"
          style={{ width: 10 * scale, height: cardHeightsPx[height] * scale, opacity: spread === "stacked" ? 1 : 1 - i * 0.2 }}
        />
      ))}
    </span>
  );
}
