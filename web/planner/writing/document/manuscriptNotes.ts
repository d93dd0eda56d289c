// Where a manuscript page's note is stored: on the card it was typed in,
// found by its uid wherever it sits now, and only while its board is the
// one shown; a card that left the board takes nothing. A tagged slot
// without a card is found by its place.

import { cardUidToPos } from "../../store/cardUids";
import { withTimeCraftNotes } from "../../records/codecs/timeCraftNote";
import { timeCraftCardId } from "../../records/builtInCards";
import type { PlannerStoreHandle } from "../../store/plannerStore";
import { setSlotField, setStackFields, textValue } from "../../board/slotEdits";
import type { PageTarget } from "./pageSaves";

export function storeManuscriptNote(store: PlannerStoreHandle, target: PageTarget, note: string): void {
  const { board, activeId } = store.get();
  if (activeId !== target.boardId) return;
  const { beat } = target;
  let slot = beat.slotIdx;
  let stack = beat.stackIdx;
  if (beat.cardUid) {
    const place = cardUidToPos(board).get(beat.cardUid);
    if (!place) return;
    slot = place.slotIdx;
    stack = place.stackIdx;
  }
  const card = stack === null ? board.slots[slot] : board.stackSlots[slot]?.[stack];
  const stored = stack === null ? board.slotNotes[slot] : (board.stackNotes[slot]?.[stack] ?? null);
  const value = card?.id === timeCraftCardId ? withTimeCraftNotes(stored, note) : textValue(note);
  if (stack === null) setSlotField(store, "slotNotes", slot, value);
  else setStackFields(store, slot, stack, { stackNotes: value });
}
