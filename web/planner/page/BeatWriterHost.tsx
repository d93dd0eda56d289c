// The beat writer over the planner page: the cards open it with their full
// request; the board's own controls (the index spines, the writer's previous
// and next beat, its split view) open it on a slot or stacked card, and the
// request is then built from the board state. Prose goes back to the beat it
// was typed on, found by its card; so does every other edit of a request
// built here, which finds its card's place when it is made.

import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import { plainEdit, runBoardEdit } from "../board/boardOperations";
import { cardUidToPos } from "../store/cardUids";
import { removeFromChapter } from "../board/chapterTags";
import { allChapterNames, allChars, allLocationNames, usedChapterTagNames } from "../board/derivedLists";
import { slotBeatWriterRequest, type BeatWriterLists, type SlotEdits } from "../board/slotBeatWriter";
import { parseTimeCraftNote, withTimeCraftNotes } from "../records/codecs/timeCraftNote";
import { timeCraftCardId } from "../records/builtInCards";
import { cardCache } from "../store/cardCache";
import { openCardDetail } from "../store/cardDetail";
import type { PlacedCard } from "../records/cardIdentity";
import type { BeatWriterContextValue } from "../store/beatWriterContext";
import type { BeatWriterTarget, PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { PageSprint } from "../goals/useSprintTimer";
import type { WritingRecorder } from "../records/writingRecord";
import { BeatWriter } from "../writing/BeatWriter";
import type { BeatWriterRequest } from "../board/beatWriterRequest";
import { beatIdUsedElsewhere } from "../records/sharedBeatIds";
import { beatSequence, neighbours, type NavBeat } from "./beatNavigation";
import { beatWriterScene } from "../writing/beatWriter/beatWriterScene";
import { setSlotField, setStackFields, textValue } from "../board/slotEdits";
import { useWriterArcPopups } from "./writerArcPopup";

function isFullRequest(request: BeatWriterTarget | BeatWriterRequest): request is BeatWriterRequest {
  return typeof (request as BeatWriterRequest).onNoteChange === "function";
}

const noBeats: readonly NavBeat[] = [];

const isTimeCraft = (card: PlacedCard | null | undefined) => card?.id === timeCraftCardId;

/** What the writer edits of a stored note: a Time Craft card's free notes only. */
function writerText(card: PlacedCard | null | undefined, stored: string | null): string | null {
  return isTimeCraft(card) ? parseTimeCraftNote(stored).notes : stored;
}

/** The note to store for the writer's text: a Time Craft card keeps its subtype and dates. */
function storedNote(card: PlacedCard | null | undefined, stored: string | null, text: string): string | null {
  return isTimeCraft(card) ? withTimeCraftNotes(stored, text) : textValue(text);
}

/** The project lists the writer offers, as they are now. */
function writerLists(state: PlannerState): BeatWriterLists {
  const { board, records, planners, activeId } = state;
  return {
    allChars: allChars(board, records.extraChars, planners, activeId),
    actZones: board.actZones,
    allChapterNames: allChapterNames(board),
    usedChapterTagNames: usedChapterTagNames(board),
    chapterColorMap: board.chapterColorMap,
    allLocationNames: allLocationNames(board, records.extraLocs, planners, activeId),
  };
}

/** Where the card with this uid is now, or where it was opened when it has none; null once it left the board. */
function placeNow(store: PlannerStoreHandle, uid: string | null, slot: number, stack: number): { slot: number; stack: number } | null {
  if (!uid) return { slot, stack };
  const now = cardUidToPos(store.get().board).get(uid);
  return now ? { slot: now.slotIdx, stack: now.stackIdx ?? -1 } : null;
}

/** Edits of a slot's values that land on the slot its card holds when each is made. */
function slotEdits(store: PlannerStoreHandle, uid: string | null): SlotEdits {
  const slotOf = (slot: number) => {
    const place = placeNow(store, uid, slot, -1);
    return place && place.stack < 0 ? place.slot : null;
  };
  const set = (field: Parameters<typeof setSlotField>[1]) => (slot: number, value: unknown) => {
    const now = slotOf(slot);
    if (now !== null) setSlotField(store, field, now, value);
  };
  return {
    setNote: set("slotNotes"),
    setSynopsis: (slot, text) => set("slotSynopses")(slot, textValue(text)),
    setMode: set("slotModes"),
    setActTag: set("slotActTags"),
    setChapterTag: set("slotChapterTags"),
    removeFromChapter: (slot) => {
      const now = slotOf(slot);
      if (now !== null) runBoardEdit(store, plainEdit((s) => removeFromChapter(s, now)));
    },
    // A chapter order the writer keeps gets the new chapter at its end; without one the tags give the order.
    registerChapter: (chapter) => {
      const { board } = store.get();
      if (board.chapterOrder.length > 0 && !board.chapterOrder.includes(chapter)) {
        store.set({ board: { ...board, chapterOrder: [...board.chapterOrder, chapter] } });
      }
    },
    setChars: set("slotChars"),
    setLocation: set("slotLocations"),
    setPurpose: set("scenePurposes"),
    setMotivations: set("slotCharMotivations"),
    setWordCountTarget: set("slotWordCounts"),
  };
}

/** A stacked card's own values for the writer: its characters, place, chapter and word target. */
function stackDetails(store: PlannerStoreHandle, slot: number, stack: number, uid: string | null): Partial<BeatWriterRequest> {
  const state = store.get();
  const { board } = state;
  const lists = writerLists(state);
  return {
    chars: [...(board.stackChars[slot]?.[stack] ?? [])],
    location: board.stackLocations[slot]?.[stack] ?? null,
    chapterTag: board.stackChapterTags[slot]?.[stack] ?? null,
    actLabel: board.stackActTags[slot]?.[stack] ?? null,
    wordCountTarget: board.stackWordCounts[slot]?.[stack] ?? null,
    onWordCountTargetChange: (target) => {
      const place = placeNow(store, uid, slot, stack);
      if (place && place.stack >= 0) setStackFields(store, place.slot, place.stack, { stackWordCounts: target });
    },
    allChars: [...lists.allChars],
    allLocationNames: [...lists.allLocationNames],
    allChapterNames: [...lists.allChapterNames],
    chapterColorMap: { ...lists.chapterColorMap },
  };
}

/**
 * The request for the card at (slot, stack); -1 is the slot's primary card.
 * Its note callback reads the card and its note when it is called, so the
 * text is stored through the codec of the card that is there then.
 */
export function boardBeatRequest(store: PlannerStoreHandle, slot: number, stack: number): BeatWriterRequest | null {
  const { board } = store.get();
  if (slot < 0 || slot >= board.slots.length) return null;
  if (stack < 0) {
    const card = board.slots[slot];
    const note = board.slotNotes[slot] ?? null;
    const uid = card?.uid ?? null;
    const record = card ? (cardCache.get(card.id) ?? null) : null;
    const details = slotBeatWriterRequest(board, slot, record && { id: record.id, name: record.name }, slotEdits(store, uid), writerLists(store.get()));
    // A Time Craft card's writer edits its notes only.
    const timeCraft = isTimeCraft(card) ? { synopsis: null, onSynopsisChange: undefined, purpose: null, slotMotivations: null } : {};
    return {
      ...details,
      ...timeCraft,
      slotIdx: slot,
      stackIdx: -1,
      cardUid: card?.uid ?? null,
      title: isTimeCraft(card) ? board.slotTitles[slot] || parseTimeCraftNote(note).subType || `Scene ${slot + 1}` : details.title,
      note: writerText(card, note),
      onNoteChange: (text) => {
        const now = store.get().board;
        setSlotField(store, "slotNotes", slot, storedNote(now.slots[slot], now.slotNotes[slot] ?? null, text));
      },
    };
  }
  const stacked = board.stackSlots[slot]?.[stack];
  if (!stacked) return null;
  const note = board.stackNotes[slot]?.[stack] ?? null;
  return {
    ...stackDetails(store, slot, stack, stacked.uid ?? null),
    slotIdx: slot,
    stackIdx: stack,
    cardUid: stacked.uid ?? null,
    title: board.stackTitles[slot]?.[stack] || (isTimeCraft(stacked) && parseTimeCraftNote(note).subType) || `Scene ${slot + 1}.${stack + 1}`,
    note: writerText(stacked, note),
    onNoteChange: (text) => {
      const now = store.get().board;
      const stored = now.stackNotes[slot]?.[stack] ?? null;
      setStackFields(store, slot, stack, { stackNotes: storedNote(now.stackSlots[slot]?.[stack], stored, text) });
    },
  };
}

export function useBeatWriterHost(store: PlannerStoreHandle, recorder: WritingRecorder, sprint?: PageSprint) {
  const [request, setRequest] = useState<BeatWriterRequest | null>(null);
  const latest = useRef(request);
  latest.current = request;
  const [host] = useState(() => {
    const show = (full: BeatWriterRequest) => {
      latest.current = full;
      setRequest(full);
      store.set({ beatWriterRequest: { slotIdx: full.slotIdx, stackIdx: full.stackIdx ?? -1 } });
    };
    /** The writer's previous or next beat, from the board and the beat open when it is asked. */
    const step = (side: "prev" | "next") => {
      const beat = neighbours(beatSequence(store.get()), latest.current)[side];
      const next = beat && boardBeatRequest(store, beat.slotIdx, beat.stackIdx);
      if (next) show(next);
    };
    const context: BeatWriterContextValue = {
      openBeatWriter: (target) => {
        const full = isFullRequest(target) ? target : boardBeatRequest(store, target.slotIdx, target.stackIdx);
        if (full) show(full);
      },
    };
    const close = () => {
      setRequest(null);
      store.set({ beatWriterRequest: null });
    };
    return { context, prev: () => step("prev"), next: () => step("next"), close };
  });
  // Its card belongs to the board it was opened on: once another board or
  // project is shown (its text was handed over before), the writer closes
  // rather than take prose that no card would receive.
  const activeId = usePlannerState((s) => s.activeId, store);
  const openedOn = useRef(activeId);
  if (request === null) openedOn.current = activeId;
  useEffect(() => {
    if (latest.current !== null && activeId !== openedOn.current) host.close();
  }, [activeId]);
  return {
    context: host.context,
    element: <BeatWriterPlace store={store} recorder={recorder} sprint={sprint} request={request} host={host} />,
  };
}

interface BeatWriterPlaceProps {
  store: PlannerStoreHandle;
  recorder: WritingRecorder;
  sprint?: PageSprint;
  request: BeatWriterRequest | null;
  host: { prev(): void; next(): void; close(): void };
}

/** The writer and its arc popups; while it is open it follows the board and the records, closed it follows nothing. */
function BeatWriterPlace({ store, recorder, sprint, request, host }: BeatWriterPlaceProps) {
  const recording = useSyncExternalStore(recorder.subscribe, () => recorder.getState().tracking);
  const open = request !== null;
  // The previous and next beats follow the board as it changes.
  usePlannerState((s) => (open ? s.board : null), store);
  usePlannerState((s) => (open ? s.trackOrder : null), store);
  usePlannerState((s) => (open ? s.collapsedTracks : null), store);
  // The beat's questions, plants, facts and notes follow the records.
  usePlannerState((s) => (open ? s.records : null), store);
  const arcPopups = useWriterArcPopups(store, request);
  const state = store.get();
  // The sequence runs over every slot: worked out only while the writer is open.
  const sequence = request ? beatSequence(state) : noBeats;
  const around: { prev: NavBeat | null; next: NavBeat | null } = request
    ? neighbours(sequence, request)
    : { prev: null, next: null };
  return (
    <>
      <BeatWriter
        open={open}
        request={request}
        onClose={host.close}
        recordWriting={recording}
        onWritingSession={(session) => void recorder.recordWritingEvent("session", { ...session })}
        writingStyle={state.board.writingStyle}
        onWritingStyleChange={(style) => store.set({ board: { ...store.get().board, writingStyle: style } })}
        hasPrev={around.prev !== null}
        hasNext={around.next !== null}
        prevBeatTitle={around.prev?.title ?? null}
        nextBeatTitle={around.next?.title ?? null}
        onNavigatePrev={host.prev}
        onNavigateNext={host.next}
        onBuildSplitRequest={(slot, stack) => boardBeatRequest(store, slot, stack)}
        cardPositions={() => cardUidToPos(store.get().board)}
        {...beatWriterScene(store, request)}
        onOpenSqPopup={arcPopups.onOpenSqPopup}
        onOpenPpPopup={arcPopups.onOpenPpPopup}
        onOpenTech={(id) => void openCardDetail(id)}
        beatIdTaken={(beatId, opened) => beatIdUsedElsewhere(store.get().board, beatId, opened.slotIdx, opened.stackIdx ?? -1)}
        storyDates={{
          slotDateValues: state.board.slotDateValues,
          onSlotDateValueChange: (slot, value) => setSlotField(store, "slotDateValues", slot, value),
          stackDateValues: state.board.stackDateValues,
          onStackDateValueChange: (slot, stack, value) => setStackFields(store, slot, stack, { stackDateValues: value }),
        }}
        charColors={state.records.charColors}
        navSeq={sequence}
        sprint={sprint ? { ctx: sprint.ctx, wordsInSprint: sprint.wordsInSprint } : null}
      />
      {arcPopups.element}
    </>
  );
}
