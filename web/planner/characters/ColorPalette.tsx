// The colour choice of a character: the 24 palette colours, each applied at
// once, and "Custom", a colour input that applies every value chosen.

import { useEffect, useRef } from "react";
import { characterPalette } from "../records/palettes";

export interface ColorPaletteProps {
  current: string;
  onPick(color: string): void;
  onClose(): void;
}

export function ColorPalette({ current, onPick, onClose }: ColorPaletteProps) {
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const press = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [onClose]);
  return (
    <div ref={box} role="dialog" aria-label="Character colour" data-color-palette className="absolute right-0 z-50 mt-1 w-44 rounded border border-slate-300 bg-white p-2 shadow-lg" onClick={(e) => e.stopPropagation()}>
      <div className="grid grid-cols-6 gap-1">
        {characterPalette.map((color) => (
          <button
            key={color}
            type="button"
            aria-label={color}
            className={`h-5 w-5 rounded-full ${color === current ? "ring-2 ring-slate-800" : ""}`}
            style={{ background: color }}
            onClick={() => {
              onPick(color);
              onClose();
            }}
          />
        ))}
      </div>
      <label className="mt-2 flex items-center gap-2 text-xs text-slate-700">
        Custom
        <input type="color" aria-label="Custom colour" value={current} onChange={(e) => onPick(e.target.value)} />
      </label>
    </div>
  );
}
