// The beat writer over the planner page: the cards open it with their full
// request; the board's own controls (the index spines) open it on a slot, and
// the request is then built from the board state. Prose goes back to the
// beat it was typed on, found by its card.

import { useState } from "react";
import { cardUidToPos } from "../board/cardUids";
import type { BeatWriterContextValue } from "../model/beatWriterContext";
import type { BeatWriterTarget, PlannerStoreHandle } from "../model/plannerStore";
import type { createWritingRecorder } from "../model/writingRecord";
import { BeatWriter } from "../writing/BeatWriter";
import type { BeatWriterRequest } from "../writing/beatWriterRequest";
import { setSlotField, setStackFields, textValue } from "./slotEdits";

function isFullRequest(request: BeatWriterTarget | BeatWriterRequest): request is BeatWriterRequest {
  return typeof (request as BeatWriterRequest).onNoteChange === "function";
}

/** The request for the card at (slot, stack); -1 is the slot's primary card. */
export function boardBeatRequest(store: PlannerStoreHandle, slot: number, stack: number): BeatWriterRequest | null {
  const { board } = store.get();
  if (slot < 0 || slot >= board.slots.length) return null;
  if (stack < 0) {
    return {
      slotIdx: slot,
      stackIdx: -1,
      cardUid: board.slots[slot]?.uid ?? null,
      title: board.slotTitles[slot] || `Scene ${slot + 1}`,
      note: board.slotNotes[slot] ?? null,
      onNoteChange: (note) => setSlotField(store, "slotNotes", slot, textValue(note)),
    };
  }
  const stacked = board.stackSlots[slot]?.[stack];
  if (!stacked) return null;
  return {
    slotIdx: slot,
    stackIdx: stack,
    cardUid: stacked.uid ?? null,
    title: board.stackTitles[slot]?.[stack] || `Scene ${slot + 1}.${stack + 1}`,
    note: board.stackNotes[slot]?.[stack] ?? null,
    onNoteChange: (note) => setStackFields(store, slot, stack, { stackNotes: textValue(note) }),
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
