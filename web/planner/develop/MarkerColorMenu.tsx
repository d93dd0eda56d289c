// The colour menu of a story marker: the chapter palette, three per row.

import { useRef } from "react";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import { chapterPalette } from "../records/palettes";

export interface MarkerColorMenuProps {
  x: number;
  y: number;
  current: string;
  onChoose: (color: string) => void;
  onClose: () => void;
}

const edgeGap = 110;

export function MarkerColorMenu({ x, y, current, onChoose, onClose }: MarkerColorMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  useOutsidePress([menu], true, onClose);
  const left = Math.min(x, window.innerWidth - edgeGap);
  const top = Math.min(y, window.innerHeight - edgeGap);
  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Marker colour"
      className="fixed z-[120] grid grid-cols-3 gap-1 rounded-lg border border-slate-200 bg-white p-2 shadow-lg"
      style={{ left, top }}
    >
      {chapterPalette.map((color) => (
        <button
          key={color}
          type="button"
          role="menuitem"
          title={color.toLowerCase() === "#000000" ? "Black" : color}
          className="h-5 w-5 rounded-full"
          style={{ background: color, boxShadow: color === current ? "0 0 0 2px white, 0 0 0 4px #6366f1" : undefined }}
          onClick={() => onChoose(color)}
        />
      ))}
    </div>
  );
}
