// The Character Engine as the planner page docks it: the project's character
// records read from the planner store, and each edit written back to the
// state as it is then (a dated, linked entry also dates its scenes).

import { useMemo } from "react";
import { allChars, orderedChars } from "../board/derivedLists";
import { projectOperations } from "../board/projectOperations";
import { openSlotInBeatWriter } from "../board/slotBeatWriter";
import { useBeatWriter } from "../store/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { usePlannerState } from "../store/usePlannerState";
import type { SidePanelMountProps } from "../panels/mountProps";
import { useCharacterRequest } from "../panels/sidePanels";
import { readStickyNotes } from "../records/stickyNotes";
import { CharacterEngine } from "./CharacterEngine";
import type { CharacterEngineProps, SlotMotivations } from "./characterEngineProps";
import type { CharacterOrder, EntryBase } from "../records/characterRecords";
import { stampEntryDates } from "./entryDateStamps";
import { own, withOwn } from "../records/recordValues";
import { useCharacterMentions } from "./useCharacterMentions";

const boardOf = (s: PlannerState) => s.board;
const recordsOf = (s: PlannerState) => s.records;
const plannersOf = (s: PlannerState) => s.planners;
const activeIdOf = (s: PlannerState) => s.activeId;
const stickyNotesOf = (s: PlannerState) => s.board.stickyNotes;

type Named = { readonly [name: string]: unknown };

function setNamed(store: PlannerStoreHandle, record: keyof ProjectRecords, name: string, value: unknown): void {
  store.set((s) => ({ records: { ...s.records, [record]: withOwn(s.records[record] as Named, name, value) } }));
}

/** A profile list stored under the name; a changed date of a linked entry dates its scenes. */
function setEntries(store: PlannerStoreHandle, record: "charProfiles" | "charFacts" | "charBackstory", name: string, entries: readonly EntryBase[]): void {
  store.set((s) => {
    const before = own(s.records[record] as { readonly [n: string]: readonly EntryBase[] }, name);
    const dates = stampEntryDates(s.board.slotDateValues, before, entries, s.board.slots.length);
    return {
      records: { ...s.records, [record]: withOwn(s.records[record] as Named, name, entries) },
      ...(dates ? { board: { ...s.board, slotDateValues: dates } } : {}),
    };
  });
}

/** The records and callbacks of the engine, bound to the store. */
function useCharacterEngineRecords(store: PlannerStoreHandle): Omit<CharacterEngineProps, "state" | "onStateChange" | "activeFilters" | "onToggleFilter" | "onClearFilters" | "onNavigateToSlot" | "onDeleteChar"> {
  const board = usePlannerState(boardOf, store);
  const records = usePlannerState(recordsOf, store);
  const planners = usePlannerState(plannersOf, store);
  const activeId = usePlannerState(activeIdOf, store);
  const callbacks = useMemo(() => {
    const ops = projectOperations(store);
    return {
      onColorChange: (name: string, color: string) => setNamed(store, "charColors", name, color),
      onProfileChange: (name: string, entries: readonly EntryBase[]) => setEntries(store, "charProfiles", name, entries),
      onCharFactsChange: (name: string, entries: readonly EntryBase[]) => setEntries(store, "charFacts", name, entries),
      onCharBackstoryChange: (name: string, entries: readonly EntryBase[]) => setEntries(store, "charBackstory", name, entries),
      onCharBioChange: (name: string, bio: unknown) => setNamed(store, "charBios", name, bio),
      onCharPhotosChange: (charPhotos: Record<string, string>) => store.set((s) => ({ records: { ...s.records, charPhotos } })),
      onCharOrderChange: (charOrder: CharacterOrder) => store.set((s) => ({ records: { ...s.records, charOrder } })),
      onCharPillOrderChange: (charPillOrder: string[]) => store.set((s) => ({ records: { ...s.records, charPillOrder } })),
      onRename: (oldName: string, newName: string) => void ops.renameCharacter(oldName, newName),
      onAddChar: (name: string) =>
        store.set((s) => (s.records.extraChars.includes(name) ? {} : { records: { ...s.records, extraChars: [...s.records.extraChars, name] } })),
      onAddOrphanScene: (request: Parameters<typeof ops.addOrphanScene>[0]) => ops.addOrphanScene({ ...request, linkType: request.linkType ?? "scene" }),
    };
  }, [store]);
  const names = useMemo(
    () => orderedChars(allChars(board, records.extraChars, planners, activeId), records.charPillOrder),
    [board.slotChars, board.stackChars, records.extraChars, records.charPillOrder, planners, activeId],
  );
  const scenes = useMemo(
    () => ({
      slotTitles: board.slotTitles,
      stackTitles: board.stackSlots.map((stack, slot) => stack?.map((_, j) => board.stackTitles[slot]?.[j] ?? null) ?? null),
      nonNullMask: board.slots.map((card) => card !== null),
    }),
    [board.slotTitles, board.stackSlots, board.stackTitles, board.slots],
  );
  return {
    ...(callbacks as unknown as Pick<CharacterEngineProps, keyof typeof callbacks>),
    ...scenes,
    allChars: names,
    charColors: records.charColors,
    charProfiles: records.charProfiles as CharacterEngineProps["charProfiles"],
    charFacts: records.charFacts as CharacterEngineProps["charFacts"],
    charBackstory: records.charBackstory as CharacterEngineProps["charBackstory"],
    charBios: records.charBios as CharacterEngineProps["charBios"],
    charPhotos: records.charPhotos,
    charOrder: records.charOrder as CharacterOrder,
    slotMotivations: board.slotCharMotivations as unknown as SlotMotivations,
    boardId: activeId,
  };
}

const noFilters = { active: [], toggle: () => {}, clear: () => {} };

export function CharacterEngineMount({ store, panels, state, onStateChange, cast, characterFilters = noFilters, notes }: SidePanelMountProps) {
  const records = useCharacterEngineRecords(store);
  const { openBeatWriter } = useBeatWriter();
  const mentions = useCharacterMentions(store, records.allChars);
  const request = useCharacterRequest(panels);
  const stickyNotes = usePlannerState(stickyNotesOf, store);
  const tagged = useMemo(() => notes && readStickyNotes(stickyNotes), [notes, stickyNotes]);
  return (
    <>
      <CharacterEngine
        {...records}
        state={state}
        onStateChange={onStateChange}
        activeFilters={characterFilters.active}
        onToggleFilter={characterFilters.toggle}
        onClearFilters={characterFilters.clear}
        onNavigateToSlot={(slot) => openBeatWriter(openSlotInBeatWriter(slot))}
        onDeleteChar={cast.deleteCharacter}
        onScanCharacters={mentions.scan}
        focusChar={request.focusChar}
        onFocusCharConsumed={panels.consumeFocusChar}
        openCanvasSignal={request.openCanvasSignal}
        {...(notes && {
          stickyNotes: tagged,
          onViewNotesForChar: (name: string) => notes.openNotesFiltered([name], []),
          onAddTaggedNote: (name: string) => notes.addTaggedNote([name], []),
          onOpenNote: (note: { id: string }) => notes.openNote(note.id),
        })}
      />
      {mentions.element}
    </>
  );
}
