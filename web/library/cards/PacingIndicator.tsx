// Three columns of dots for a card's speed, demand and tension, with a
// panel that explains each level on hover or click.

import { useEffect, useRef, useState } from "react";

const properties = [
  {
    label: "Speed",
    color: "#0ea5e9",
    levels: {
      3: ["Acceleration", "Drives the story forward — raises urgency and shortens beats"],
      2: ["Static", "Holds the pace — sustains momentum without pushing forward"],
      1: ["Deceleration", "Slows the story — creates space for reflection or weight"],
    },
  },
  {
    label: "Demand",
    color: "#f59e0b",
    levels: {
      3: ["High", "Dense — demands close attention and active processing from the reader"],
      2: ["Medium", "Balanced — accessible without being effortless"],
      1: ["Low", "Light — easy to absorb, lets the story breathe"],
    },
  },
  {
    label: "Tension",
    color: "#ef4444",
    levels: {
      3: ["High", "Strong suspense — holds the reader in tight anticipation"],
      2: ["Medium", "Builds unease — adds pressure without full suspense"],
      1: ["Low", "Minimal tension — grounds rather than pressurises the scene"],
    },
  },
] as const;

function Dots({ count, color }: { count: number; color: string }) {
  return (
    <span className="flex flex-col-reverse gap-0.5">
      {Array.from({ length: count }, (_, i) => (
        <span key={i} className="block rounded-full" style={{ width: 6, height: 6, background: color }} />
      ))}
    </span>
  );
}

export function PacingIndicator({ speedValue, weightValue, tensionValue }: { speedValue: number; weightValue: number; tensionValue: number }) {
  const values = [speedValue, weightValue, tensionValue];
  const [open, setOpen] = useState(false);
  const holder = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const outside = (event: Event) => holder.current && !holder.current.contains(event.target as Node) && setOpen(false);
    document.addEventListener("mousedown", outside);
    document.addEventListener("touchstart", outside);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("touchstart", outside);
    };
  }, [open]);
  if (values.every((v) => !v)) return null;
  return (
    <div ref={holder} className="relative" data-pacing-indicator onMouseEnter={() => setOpen(true)} onMouseLeave={() => setOpen(false)}>
      <button type="button" aria-label="Pacing" className="flex items-end gap-1" onClick={() => setOpen(!open)}>
        {properties.map((p, i) => (values[i] ? <Dots key={p.label} count={values[i]} color={p.color} /> : null))}
      </button>
      {open && (
        <div className="absolute right-0 z-20 mt-1 rounded-lg p-3 text-left text-xs text-white shadow-xl" style={{ width: 230, background: "#1a2236" }}>
          {properties.map((p, i) => {
            const level = values[i] as 1 | 2 | 3;
            if (!level) return null;
            const [name, description] = p.levels[level];
            return (
              <div key={p.label} className="mb-2 flex gap-2">
                <Dots count={level} color={p.color} />
                <div>
                  <div>
                    <span className="font-semibold">{p.label}</span> <span style={{ color: p.color }}>{name}</span>
                  </div>
                  <div className="text-slate-300">{description}</div>
                </div>
              </div>
            );
          })}
          <div className="text-slate-400">These guide technique placement in the Planner</div>
        </div>
      )}
    </div>
  );
}
