// The gap before a slot (or after the last one) where a dragged card can be
// dropped. Beside the dragged slot it is only a spacer, since a drop there
// changes nothing; elsewhere a narrow target that opens to a card's width
// while the card is over it. Its width comes from the lane layout, so lanes
// drawn in part still stand where drawing them whole would put them.

import { useRef } from "react";
import { besideDraggedSlot, dropGapWidth } from "../../board/laneLayout";

export interface DropGapProps {
  gapIndex: number;
  /** The dragged slot, or null for a card from outside the board. */
  fromIndex: number | null;
  isActive: boolean;
  onDragOver?: (gapIndex: number) => void;
  onDragLeave?: (gapIndex: number) => void;
  onDrop?: (gapIndex: number) => void;
}

export function DropGap({ gapIndex, fromIndex, isActive, onDragOver, onDragLeave, onDrop }: DropGapProps) {
  // Enter and leave events counted: moving onto the opened box enters it before leaving the gap.
  const entered = useRef(0);
  const width = dropGapWidth(gapIndex, fromIndex, isActive);
  if (besideDraggedSlot(gapIndex, fromIndex)) {
    return <div data-drop-gap={gapIndex} data-drop-spacer className="shrink-0" style={{ width }} />;
  }
  const leave = () => {
    entered.current = Math.max(0, entered.current - 1);
    if (entered.current === 0) onDragLeave?.(gapIndex);
  };
  return (
    <div
      data-drop-gap={gapIndex}
      data-active={isActive || undefined}
      className="relative flex shrink-0 items-center justify-center self-stretch"
      style={{ width }}
      onDragEnter={(event) => {
        event.preventDefault();
        entered.current++;
        if (!isActive) onDragOver?.(gapIndex);
      }}
      onDragOver={(event) => {
        event.preventDefault();
        if (!isActive) onDragOver?.(gapIndex);
      }}
      onDragLeave={leave}
      onDrop={(event) => {
        event.preventDefault();
        event.stopPropagation();
        entered.current = 0;
        onDrop?.(gapIndex);
      }}
    >
      {isActive ? (
        <div className="flex h-full w-full items-center justify-center rounded-lg border-2 border-dashed border-indigo-400 bg-indigo-50/60 text-xs font-medium text-indigo-500">
          Drop here
        </div>
      ) : (
        <div className="border-l-2 border-dashed border-indigo-300/40" style={{ height: "55%" }} />
      )}
    </div>
  );
}
