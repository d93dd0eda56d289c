// The stack popup as the page shows it: opened on a slot, fed from the
// active board, its edits written to the slot (position -1) or to the
// stacked card; it closes once the slot has no stacked card left.

import { useEffect, useRef, useState } from "react";
import type { BoardOperations } from "../board/boardOperations";
import { allChapterNames, allChars, usedChapterTagNames } from "../board/derivedLists";
import { StackPopup, type StackPopupCard } from "../cards/stack/StackPopup";
import type { BoardState } from "../records/boardSchema";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import type { BoardDragControls } from "../develop/slots/boardDrag";
import { slotCardRecord } from "../develop/slots/SlotCard";
import { stackCardRecord } from "../develop/slots/InlineStack";
import { setSlotField, setStackFields, textValue } from "../board/slotEdits";

/** The slot's cards in stack order, primary first; empty places are left out. */
function stackPopupCards(board: BoardState, k: number): StackPopupCard[] {
  const cards: StackPopupCard[] = [];
  const primary = slotCardRecord(board, k);
  if (primary) {
    cards.push({ tech: primary, isPrimary: true, stackIndex: -1, title: board.slotTitles[k] ?? null, note: board.slotNotes[k] ?? null, status: board.statuses[k] ?? null });
  }
  (board.stackSlots[k] ?? []).forEach((_, j) => {
    const tech = stackCardRecord(board, k, j);
    if (!tech) return;
    cards.push({
      tech,
      isPrimary: false,
      stackIndex: j,
      title: board.stackTitles[k]?.[j] ?? null,
      note: board.stackNotes[k]?.[j] ?? null,
      status: board.stackStatuses[k]?.[j] ?? null,
    });
  });
  return cards;
}

const hasStackedCard = (board: BoardState, k: number) => (board.stackSlots[k] ?? []).some((card) => card !== null);

/**
 * The stack popup of the page. A stacked card dragged out of it starts a
 * board drag; the popup then hides, but stays in the page until the drag
 * ends, since its card is the drag's source and reports the end.
 */
export function useStackPopup(store: PlannerStoreHandle, operations: BoardOperations, drag?: BoardDragControls, onClosed?: () => void) {
  const [slot, setSlot] = useState<number | null>(null);
  const [hidden, setHidden] = useState(false);
  const hiddenRef = useRef(false);
  const [open] = useState(() => (k: number) => {
    hiddenRef.current = false;
    setHidden(false);
    setSlot(k);
  });
  const close = () => {
    hiddenRef.current = false;
    setHidden(false);
    setSlot(null);
    onClosed?.();
  };
  const hide = () => {
    hiddenRef.current = true;
    setHidden(true);
  };
  const element =
    slot === null ? null : (
      <StackPopupPlace
        store={store}
        operations={operations}
        drag={drag}
        slot={slot}
        hidden={hidden}
        hiddenRef={hiddenRef}
        onHide={hide}
        onShow={() => setHidden(false)}
        onGone={() => setSlot(null)}
        onClose={close}
      />
    );
  return { open, element };
}

interface StackPopupPlaceProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  drag?: BoardDragControls;
  slot: number;
  hidden: boolean;
  hiddenRef: { current: boolean };
  onHide(): void;
  onShow(): void;
  /** The slot has no stacked card left (or no longer exists). */
  onGone(): void;
  onClose(): void;
}

/** The open popup follows the board and the records itself, so the page is not drawn again for a board edit. */
function StackPopupPlace({ store, operations, drag, slot, hidden, hiddenRef, onHide, onShow, onGone, onClose: close }: StackPopupPlaceProps) {
  const board = usePlannerState((s) => s.board, store);
  const records = usePlannerState((s) => s.records, store);
  const shown = slot < board.slots.length && hasStackedCard(board, slot);
  useEffect(() => {
    if (!shown) onGone();
  }, [shown]);
  if (!shown) return null;

  const k = slot;
  const cards = stackPopupCards(board, k);
  // The popup counts over the cards it shows; the stack operation over [primary, every stack place].
  const place = (position: number) => (cards[position].isPrimary ? 0 : cards[position].stackIndex + 1);
  return (
    <StackPopup
      slotIndex={k}
      beatTitle={board.slotTitles[k] ?? null}
      cards={cards}
      slotChapterTag={board.slotChapterTags[k] ?? null}
      stackChapterTagList={board.stackChapterTags[k] ?? []}
      stackChapterExcludeList={board.stackChapterExclude[k] ?? []}
      allChapterNames={allChapterNames(board)}
      usedChapterTagNames={() => usedChapterTagNames(store.get().board)}
      chapterColorMap={board.chapterColorMap}
      onTitleChange={(j, text) => (j < 0 ? operations.setSlotTitle(k, textValue(text)) : operations.setStackTitle(k, j, textValue(text)))}
      onNoteChange={(j, text) => (j < 0 ? operations.setSlotNote(k, textValue(text)) : operations.setStackNote(k, j, textValue(text)))}
      onSetStatus={(j, stage) => (j < 0 ? operations.setSlotStatus(k, stage) : operations.setStackStatus(k, j, stage))}
      onRemove={(j) => operations.removeStackCard(k, j)}
      onDuplicate={(j) => operations.duplicateStackCard(k, j)}
      onTechChange={(j, card) => (j < 0 ? operations.setSlotCard(k, card) : operations.setStackSwt(k, j, card))}
      onChapterTagChange={(j, name) => (j < 0 ? setSlotField(store, "slotChapterTags", k, name) : setStackFields(store, k, j, { stackChapterTags: name }))}
      onExcludeChange={(j, excluded) =>
        setStackFields(store, k, j, { stackChapterExclude: excluded ? true : null, stackModes: excluded ? "research" : "writing" })
      }
      onReorder={(from, to) => operations.reorderStack(k, place(from), place(to))}
      slotPurpose={board.scenePurposes[k]}
      onPurposeChange={(purpose) => setSlotField(store, "scenePurposes", k, { ...purpose })}
      slotChars={board.slotChars[k] ?? []}
      slotPovChar={board.slotPovChars[k] ?? null}
      stackCharsList={board.stackChars[k] ?? []}
      stackPovCharList={board.stackPovChars[k] ?? []}
      allChars={allChars(board, records.extraChars, store.get().planners, store.get().activeId)}
      charColors={records.charColors}
      onCharsChange={(chars) => setSlotField(store, "slotChars", k, chars)}
      onSlotPovCharChange={(name) => setSlotField(store, "slotPovChars", k, name)}
      onStackCharsChange={(j, chars) => setStackFields(store, k, j, { stackChars: chars })}
      onStackPovCharChange={(j, name) => setStackFields(store, k, j, { stackPovChars: name })}
      onCardDragStart={
        drag &&
        ((event, card, position) => {
          // While the drag stays on the popup's cards it reorders them; once it
          // leaves them for the board the popup hides (its card, the drag's
          // source, stays in the page) and closes when the drag ends.
          drag.startStackCardDrag(event, k, position, card.tech, () => (hiddenRef.current ? close() : onShow()));
        })
      }
      hidden={hidden}
      onDragOutside={() => {
        if (drag?.payload()?.source === "stack") onHide();
      }}
      onClose={close}
    />
  );
}
