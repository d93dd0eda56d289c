// The Location Engine as the planner page docks it: the project's locations
// and profiles read from the planner store, and each edit written back to
// the state as it is then (a dated, linked answer also dates its scenes).

import { useMemo } from "react";
import { allLocationNames } from "../board/derivedLists";
import type { OrphanSceneRequest } from "../board/orphanSceneRequest";
import { projectOperations } from "../board/projectOperations";
import { openSlotInBeatWriter } from "../board/slotBeatWriter";
import { useBeatWriter } from "../store/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { SidePanelMountProps } from "../panels/mountProps";
import { readStickyNotes } from "../records/stickyNotes";
import { stampEntryDates } from "./entryDateStamps";
import { LocationEngine } from "./LocationEngine";
import type { LocationProfiles } from "./locationProfiles";
import type { LocationProfile } from "../records/locationRecords";
import { own, withOwn } from "../records/recordValues";

const boardOf = (s: PlannerState) => s.board;
const recordsOf = (s: PlannerState) => s.records;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;

function setProfile(store: PlannerStoreHandle, name: string, profile: LocationProfile): void {
  store.set((s) => {
    const profiles = s.records.locProfiles as LocationProfiles;
    const dates = stampEntryDates(s.board.slotDateValues, own(profiles, name)?.entries, profile.entries, s.board.slots.length);
    return {
      records: { ...s.records, locProfiles: withOwn(profiles, name, profile) },
      ...(dates ? { board: { ...s.board, slotDateValues: dates } } : {}),
    };
  });
}

const noFilter = { active: null, toggle: () => {} };

export function LocationEngineMount({ store, state, onStateChange, cast, locationFilter = noFilter, notes }: SidePanelMountProps) {
  const board = usePlannerState(boardOf, store);
  const records = usePlannerState(recordsOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const { openBeatWriter } = useBeatWriter();
  const callbacks = useMemo(() => {
    const ops = projectOperations(store);
    return {
      onProfileChange: (name: string, profile: LocationProfile) => setProfile(store, name, profile),
      onAddLocation: (name: string) =>
        store.set((s) => (s.records.extraLocs.includes(name) ? {} : { records: { ...s.records, extraLocs: [...s.records.extraLocs, name] } })),
      onAddOrphanScene: (request: OrphanSceneRequest) => ops.addOrphanScene({ ...request, linkType: request.linkType ?? "scene" }),
    };
  }, [store]);
  const locations = useMemo(
    () => allLocationNames(board, records.extraLocs, planners, activeId),
    [board.slotLocations, board.stackLocations, records.extraLocs, planners, activeId],
  );
  const stackTitles = useMemo(
    () => board.stackSlots.map((stack, slot) => stack?.map((_, j) => board.stackTitles[slot]?.[j] ?? null) ?? null),
    [board.stackSlots, board.stackTitles],
  );
  const nonNullMask = useMemo(() => board.slots.map((card) => card !== null), [board.slots]);
  const tagged = useMemo(() => notes && readStickyNotes(board.stickyNotes), [notes, board.stickyNotes]);
  return (
    <LocationEngine
      {...callbacks}
      state={state}
      onStateChange={onStateChange}
      allLocations={locations}
      locationProfiles={records.locProfiles as LocationProfiles}
      slotLocations={board.slotLocations}
      boardId={activeId}
      slotTitles={board.slotTitles}
      stackTitles={stackTitles}
      nonNullMask={nonNullMask}
      onNavigateToSlot={(slot) => openBeatWriter(openSlotInBeatWriter(slot))}
      activeFilter={locationFilter.active}
      onToggleFilter={locationFilter.toggle}
      onDeleteLocation={cast.deleteLocation}
      {...(notes && {
        stickyNotes: tagged,
        charColors: records.charColors,
        onViewNotesForLocation: (name: string) => notes.openNotesFiltered([], [name]),
        onAddTaggedNote: (name: string) => notes.addTaggedNote([], [name]),
        onOpenNote: (note: { id: string }) => notes.openNote(note.id),
      })}
    />
  );
}
