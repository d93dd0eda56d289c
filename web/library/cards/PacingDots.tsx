// The three small dot columns of a tile: speed, demand and tension, filled
// from the bottom up to their level; a column at level 0 is left out.

import type { PacingLevels } from "./cardColors";

const columns = [
  ["speed", "Speed", "#0ea5e9"],
  ["demand", "Demand", "#f59e0b"],
  ["tension", "Tension", "#ef4444"],
] as const;

export function PacingDots({ levels }: { levels: PacingLevels }) {
  return (
    <span className="flex items-end gap-1" data-pacing-dots>
      {columns.map(([key, title, color]) =>
        levels[key] ? (
          <span key={key} title={title} data-dots={key} className="flex flex-col-reverse gap-0.5">
            {[1, 2, 3].map((n) => (
              <span key={n} className="block h-1.5 w-1.5 rounded-full" style={{ background: n <= levels[key] ? color : `${color}33` }} data-filled={n <= levels[key] || undefined} />
            ))}
          </span>
        ) : null,
      )}
    </span>
  );
}
