// A track lane's card, numbered from where its lane stands on the board. A
// move of its lane that left the lane's drawing as it was reaches the card
// through its place: the card then draws nothing again unless its face shows
// its slot number.

import { memo, useMemo, useRef } from "react";
import { sameCardProps } from "../cards/scene/sceneCardEquality";
import type { CardPlace } from "../cards/scene/sceneCardProps";
import { SlotCard, type SlotCardProps } from "./slots/SlotCard";
import type { LaneStart } from "./laneStart";

export interface LaneSlotCardProps extends Omit<SlotCardProps, "slot" | "place"> {
  start: LaneStart;
  /** The card's place in its lane. */
  position: number;
}

function LaneSlotCardView({ start, position, ...card }: LaneSlotCardProps) {
  const inLane = useRef(position);
  inLane.current = position;
  const place = useMemo<CardPlace>(() => ({ at: () => start.get() + inLane.current, subscribe: start.subscribe }), [start]);
  return <SlotCard slot={start.get() + position} place={place} {...card} />;
}

/** Drawn again, as the card it holds, only when one of its values changes or its place in its lane. */
export const LaneSlotCard = memo(LaneSlotCardView, sameCardProps);
