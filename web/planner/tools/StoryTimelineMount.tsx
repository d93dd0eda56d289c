// The Story Timeline as the side-panel host docks it: zones from the
// project's records, scenes and dates from the active board.

import { useMemo } from "react";
import type { PlannerState } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { SidePanelMountProps } from "../panels/mountProps";
import { readZones, type StoryDateZone } from "./storyTimeline";
import { StoryTimeline } from "./StoryTimeline";

const boardOf = (s: PlannerState) => s.board;
const zonesOf = (s: PlannerState) => s.records.storyDateZones;

export function StoryTimelineMount({ store, onClose }: SidePanelMountProps) {
  const board = usePlannerState(boardOf, store);
  const stored = usePlannerState(zonesOf, store);
  const zones = useMemo(() => readZones(stored), [stored]);
  const slotIds = useMemo(() => board.slots.map((card) => card?.id ?? null), [board.slots]);
  const stackSlotIds = useMemo(() => board.stackSlots.map((stack) => stack?.map((card) => card?.id ?? null) ?? null), [board.stackSlots]);
  const onZonesChange = (next: StoryDateZone[]) =>
    store.set((s) => ({ records: { ...s.records, storyDateZones: next as unknown as PlannerState["records"]["storyDateZones"] } }));
  const onSlotDatesChange = (slotDates: (string | null)[]) => store.set((s) => ({ board: { ...s.board, slotDates } }));
  return (
    <StoryTimeline
      open
      onClose={onClose}
      zones={zones}
      onZonesChange={onZonesChange}
      slotDates={board.slotDates}
      onSlotDatesChange={onSlotDatesChange}
      slotTitles={board.slotTitles}
      slotNotes={board.slotNotes}
      slotIds={slotIds}
      slotDateValues={board.slotDateValues}
      stackDateValues={board.stackDateValues}
      stackSlotIds={stackSlotIds}
      stackTitles={board.stackTitles}
      stackNotes={board.stackNotes}
    />
  );
}
