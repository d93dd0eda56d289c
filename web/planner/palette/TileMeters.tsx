// A tile's meters: a column of three dots per meter, filled from the bottom
// up to its level; a meter at level 0 is left out.

import type { Meter } from "./tileMeters";

export function TileMeters({ meters }: { meters: readonly Meter[] }) {
  return (
    <span className="flex items-end gap-1" data-tile-meters>
      {meters.map((meter) =>
        meter.level > 0 ? (
          <span key={meter.label} title={meter.label} data-meter={meter.label} data-level={meter.level} className="flex flex-col-reverse gap-0.5">
            {[1, 2, 3].map((n) => (
              <span key={n} className="block h-1.5 w-1.5 rounded-full" style={{ background: n <= meter.level ? meter.color : `${meter.color}33` }} />
            ))}
          </span>
        ) : null,
      )}
    </span>
  );
}
