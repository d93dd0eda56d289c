// The beat writer over the planner page: the cards open it with their full
// request; the board's own controls (the index spines) open it on a slot, and
// the request is then built from the board state. Prose goes back to the
// beat it was typed on, found by its card.

import { useState } from "react";
import { cardUidToPos } from "../board/cardUids";
import { parseTimeCraftNote, withTimeCraftNotes } from "../cards/codecs/timeCraftNote";
import { timeCraftCardId } from "../model/builtInCards";
import type { PlacedCard } from "../model/cardIdentity";
import type { BeatWriterContextValue } from "../model/beatWriterContext";
import type { BeatWriterTarget, PlannerStoreHandle } from "../model/plannerStore";
import type { createWritingRecorder } from "../model/writingRecord";
import { BeatWriter } from "../writing/BeatWriter";
import type { BeatWriterRequest } from "../writing/beatWriterRequest";
import { setSlotField, setStackFields, textValue } from "./slotEdits";

function isFullRequest(request: BeatWriterTarget | BeatWriterRequest): request is BeatWriterRequest {
  return typeof (request as BeatWriterRequest).onNoteChange === "function";
}

const isTimeCraft = (card: PlacedCard | null | undefined) => card?.id === timeCraftCardId;

/** What the writer edits of a stored note: a Time Craft card's free notes only. */
function writerText(card: PlacedCard | null | undefined, stored: string | null): string | null {
  return isTimeCraft(card) ? parseTimeCraftNote(stored).notes : stored;
}

/** The note to store for the writer's text: a Time Craft card keeps its subtype and dates. */
function storedNote(card: PlacedCard | null | undefined, stored: string | null, text: string): string | null {
  return isTimeCraft(card) ? withTimeCraftNotes(stored, text) : textValue(text);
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
    return {
      slotIdx: slot,
      stackIdx: -1,
      cardUid: card?.uid ?? null,
      title: board.slotTitles[slot] || (isTimeCraft(card) && parseTimeCraftNote(note).subType) || `Scene ${slot + 1}`,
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

export function useBeatWriterHost(store: PlannerStoreHandle, recorder: ReturnType<typeof createWritingRecorder>) {
  const [request, setRequest] = useState<BeatWriterRequest | null>(null);
  const [context] = useState<BeatWriterContextValue>(() => ({
    openBeatWriter: (target) => {
      const full = isFullRequest(target) ? target : boardBeatRequest(store, target.slotIdx, target.stackIdx);
      if (!full) return;
      setRequest(full);
      store.set({ beatWriterRequest: { slotIdx: full.slotIdx, stackIdx: full.stackIdx ?? -1 } });
    },
  }));
  const close = () => {
    setRequest(null);
    store.set({ beatWriterRequest: null });
  };
  const element = (
    <BeatWriter
      open={request !== null}
      request={request}
      onClose={close}
      writingStyle={store.get().board.writingStyle}
      onWritingStyleChange={(style) => store.set({ board: { ...store.get().board, writingStyle: style } })}
      onWritingSession={(session) => void recorder.recordWritingEvent("session", { ...session })}
      onBuildSplitRequest={(slot, stack) => boardBeatRequest(store, slot, stack)}
      cardPositions={() => cardUidToPos(store.get().board)}
    />
  );
  return { context, element };
}
