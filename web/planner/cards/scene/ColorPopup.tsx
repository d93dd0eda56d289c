import { useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { cardColorPalette, cardPastelPalette } from "../../records/palettes";
import { encodeColorLabel, readColorLabel } from "../../records/codecs/colorLabels";
import type { ColorLabelMode } from "../../records/colors";
import { useOutsidePress } from "../widgets/useOutsidePress";
import { colorPopupPosition } from "./popupPlacement";

interface ColorPopupProps {
  position: { left: number; top: number };
  colorLabel: string | null | undefined;
  owner: React.RefObject<Element | null>;
  onChoose: (label: string | null) => void;
  onClose: () => void;
}

export function ColorPopup({ position, colorLabel, owner, onChoose, onClose }: ColorPopupProps) {
  const popup = useRef<HTMLDivElement>(null);
  const [placed, setPlaced] = useState(position);
  useOutsidePress([popup, owner], true, onClose);
  // Placed again once drawn, by its own height, so that it lies by its dot.
  useLayoutEffect(() => {
    const dot = owner.current?.getBoundingClientRect();
    if (!dot || !popup.current) return;
    setPlaced(colorPopupPosition(dot, { width: window.innerWidth, height: window.innerHeight }, 252, 420, popup.current.offsetHeight));
  }, [owner, position]);
  const current = readColorLabel(colorLabel);
  const swatches = (heading: string, mode: ColorLabelMode, colors: readonly string[]) => (
    <div key={`${mode}-${heading}`}>
      <div className="mb-1 mt-2 text-[9px] font-semibold uppercase tracking-wide text-muted">{heading}</div>
      <div className="flex flex-wrap gap-1.5">
        {colors.map((hex) => {
          const chosen = current?.mode === mode && current.hex === hex;
          return (
            <button
              key={hex}
              type="button"
              aria-label={`${mode} ${hex}`}
              className={`h-5 w-5 rounded ${chosen ? "ring-2 ring-accent-blue ring-offset-1" : ""}`}
              style={mode === "fill" ? { background: hex } : { background: "#ffffff", borderTop: `4px solid ${hex}`, boxShadow: "inset 0 0 0 1px #cbd5e1" }}
              onClick={() => onChoose(encodeColorLabel(mode, hex))}
            />
          );
        })}
      </div>
    </div>
  );
  return createPortal(
    <div
      ref={popup}
      data-color-popup=""
      className="fixed z-[1000] rounded-lg border border-card-border bg-popup p-3 text-[11px] text-foreground shadow-xl"
      style={{ ...placed, width: 252 }}
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
    >
      {swatches("Fill", "fill", cardColorPalette)}
      {swatches("Pastel", "fill", cardPastelPalette)}
      {swatches("Accent strip", "accent", cardColorPalette)}
      {swatches("Pastel", "accent", cardPastelPalette)}
      {current && (
        <button type="button" className="mt-3 w-full rounded px-2 py-1 text-left text-label-red hover:bg-highlight" onClick={() => onChoose(null)}>
          Remove colour
        </button>
      )}
    </div>,
    document.body,
  );
}
