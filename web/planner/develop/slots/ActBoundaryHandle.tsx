// The handle on an act boundary of the Chapters view. Boundaries are
// indices into the view's item list (a boundary b stands before item b); a
// drag moves one to the item edge nearest the pointer, never onto or past
// its neighbours, so acts keep at least one item each.

import { useRef, type MouseEvent as ReactMouseEvent } from "react";
import { boundaryRange } from "../../board/chapterZones";

/** The boundaries with `zoneIndex` moved to the edge nearest `x`; null when nothing moves. */
export function movedBoundaries(zoneIndex: number, boundaries: readonly number[], edges: readonly number[], x: number): number[] | null {
  const range = boundaryRange(zoneIndex, boundaries, edges.length - 1);
  if (range === null || !Number.isFinite(x)) return null;
  let nearest = range.min;
  for (let edge = range.min; edge <= range.max; edge++) {
    if (Math.abs(edges[edge] - x) < Math.abs(edges[nearest] - x)) nearest = edge;
  }
  if (nearest === boundaries[zoneIndex]) return null;
  return boundaries.map((b, i) => (i === zoneIndex ? nearest : b));
}

export interface ActBoundaryHandleProps {
  zoneIndex: number;
  actZoneBoundaries: readonly number[];
  setActZoneBoundaries: (next: number[]) => void;
  /**
   * The x of each item's left edge and of the row's end, in the pointer's
   * coordinates; read at every move, since the row changes as items change act.
   */
  itemEdges: () => number[];
}

/** Drawn at the left edge of its zone (its positioned parent); a drag snaps the boundary to the nearest item edge. */
export function ActBoundaryHandle({ zoneIndex, actZoneBoundaries, setActZoneBoundaries, itemEdges }: ActBoundaryHandleProps) {
  const latest = useRef({ actZoneBoundaries, setActZoneBoundaries, itemEdges });
  latest.current = { actZoneBoundaries, setActZoneBoundaries, itemEdges };

  const startDrag = (event: ReactMouseEvent<HTMLDivElement>) => {
    event.preventDefault();
    event.stopPropagation();
    const move = (moveEvent: MouseEvent) => {
      const next = movedBoundaries(zoneIndex, latest.current.actZoneBoundaries, latest.current.itemEdges(), moveEvent.clientX);
      if (next) latest.current.setActZoneBoundaries(next);
    };
    const end = () => {
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", end);
    };
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", end);
  };

  return (
    <div
      data-act-boundary={zoneIndex}
      title="Drag to move act boundary"
      className="absolute inset-y-0 -left-[10px] z-10 flex w-3 cursor-col-resize justify-center"
      onMouseDown={startDrag}
    >
      <div className="h-full border-l-2 border-dashed border-indigo-400" />
    </div>
  );
}
