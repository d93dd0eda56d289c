// The Develop board's "Orphan Scenes" lane, drawn above the tracks in compact
// cards, with its own scroll.

import { useRef, useState, type ReactElement } from "react";
import type { BoardLanes } from "../board/boardLanes";
import type { BoardOperations } from "../board/boardOperations";
import type { TrackGroup } from "../board/tracks";
import { AddTile } from "./slots/AddTile";
import { boardPadding, estimatedRowHeight } from "./developLayout";
import { LaneRow, type RowHeights } from "./LaneRow";
import { trackLaneLayout, type LaneContext } from "./laneRows";
import { createScrollViewport, useScrollViewport } from "./windowing";

interface OrphanLaneProps {
  operations: BoardOperations;
  lanes: BoardLanes;
  characterFilterSet: boolean;
  slotCard: (group: TrackGroup, slot: number, position: number, orphanLane: boolean) => ReactElement;
  context: LaneContext;
  heights: RowHeights;
  rows: Map<string, HTMLElement>;
}

export function OrphanLane({ lanes, operations, characterFilterSet, slotCard, context, heights, rows }: OrphanLaneProps) {
  const [viewport] = useState(createScrollViewport);
  const scroller = useRef<HTMLDivElement>(null);
  useScrollViewport(viewport, scroller);
  const orphan = lanes.orphan;
  if (!orphan || orphan.isCollapsed) return null;
  const trackIndex = lanes.groups.indexOf(orphan);
  const layout = trackLaneLayout(context, orphan, { markersAfter: 0, addTile: !characterFilterSet, orphan: true });
  return (
    <div ref={scroller} data-orphan-lane className="overflow-x-auto px-4 pt-3">
      <LaneRow
        laneKey="orphan"
        layout={layout}
        viewport={viewport}
        offset={boardPadding}
        className="flex items-start gap-2"
        heights={heights}
        rows={rows}
        estimatedHeight={estimatedRowHeight.compact}
        renderSlot={({ slot, position }) => slotCard(orphan, slot, position, true)}
        tail={
          !characterFilterSet && (
            <AddTile
              onAddBlank={() => operations.appendSlot(trackIndex, true, true)}
              onAddEmpty={() => operations.appendSlot(trackIndex, false, true)}
            />
          )
        }
      />
    </div>
  );
}
