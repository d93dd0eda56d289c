// A track lane's card, numbered from where its lane stands on the board, so
// that it follows a move of its lane that left the lane's drawing as it was.

import { memo } from "react";
import { sameCardProps } from "../cards/scene/sceneCardEquality";
import { SlotCard, type SlotCardProps } from "./slots/SlotCard";
import { useLaneSlot, type LaneStart } from "./laneStart";

export interface LaneSlotCardProps extends Omit<SlotCardProps, "slot"> {
  start: LaneStart;
  /** The card's place in its lane. */
  position: number;
}

function LaneSlotCardView({ start, position, ...card }: LaneSlotCardProps) {
  return <SlotCard slot={useLaneSlot(start, position)} {...card} />;
}

/** Drawn again, as the card it holds, only when one of its values changes or its lane moved. */
export const LaneSlotCard = memo(LaneSlotCardView, sameCardProps);
