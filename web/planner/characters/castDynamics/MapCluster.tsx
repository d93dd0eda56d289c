// A group of the Character Map: its dashed frame and name, with the resize
// handles while it is hovered or chosen.

import type { PointerEvent as ReactPointerEvent } from "react";
import type { CharacterCluster } from "../../records/relationshipRecords";
import { handles, type Handle, type Rect } from "./mapLayout";

interface MapClusterProps {
  cluster: CharacterCluster;
  rect: Rect;
  showHandles: boolean;
  onHover(id: string | null): void;
  onFrameDown(event: ReactPointerEvent): void;
  onHandleDown(handle: Handle, event: ReactPointerEvent): void;
}

export function MapCluster({ cluster: c, rect, showHandles, onHover, onFrameDown, onHandleDown }: MapClusterProps) {
  return (
    <g data-map-group={c.id} onPointerEnter={() => onHover(c.id)} onPointerLeave={() => onHover(null)}>
      <rect x={rect.x} y={rect.y} width={rect.w} height={rect.h} rx={14} fill={c.color} fillOpacity={0.08} stroke={c.color} strokeDasharray="6 4" onPointerDown={onFrameDown} />
      <text x={rect.x + 10} y={rect.y + 18} fontSize={12} fontWeight={600} fill={c.color} pointerEvents="none">
        {c.name}
      </text>
      {showHandles &&
        handles.map((h) => {
          const hx = rect.x + (h.includes("w") ? 0 : h.includes("e") ? rect.w : rect.w / 2);
          const hy = rect.y + (h.includes("n") ? 0 : h.includes("s") ? rect.h : rect.h / 2);
          return (
            <rect
              key={h}
              data-handle={h}
              x={hx - 5}
              y={hy - 5}
              width={10}
              height={10}
              fill="white"
              stroke={c.color}
              style={{ cursor: `${h}-resize` }}
              onPointerDown={(e) => onHandleDown(h, e)}
            />
          );
        })}
    </g>
  );
}
