// A track lane's card, numbered from where its lane stands on the board, so
// that it follows a move of its lane that left the lane's drawing as it was.

import { SlotCard, type SlotCardProps } from "../slots/SlotCard";
import { useLaneSlot, type LaneStart } from "./laneStart";

export interface LaneSlotCardProps extends Omit<SlotCardProps, "slot"> {
  start: LaneStart;
  /** The card's place in its lane. */
  position: number;
}

export function LaneSlotCard({ start, position, ...card }: LaneSlotCardProps) {
  return <SlotCard slot={useLaneSlot(start, position)} {...card} />;
}
