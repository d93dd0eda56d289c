// A profile's entries as rows, one open at a time: the list both engines draw
// under their add forms. Each engine says how an entry is tagged and which of
// its fields the category select writes; characters also date entries by age.

import { useState } from "react";
import type { EntryBase } from "../records/characterRecords";
import { addSceneRef, removeSceneRef } from "./profileEdits";
import { ProfileEntryRow, type CategoryGroup } from "./ProfileEntryRow";

/** What every row needs of the board, besides its entry. */
export interface RowBoard {
  /** The board the scene lists are of; a new link names it. */
  boardId: string | null;
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  nonNullMask: readonly boolean[];
  onNavigateToSlot(slot: number): void;
}

/** A character's entries can be dated by an age, measured from the bio's age. */
export interface RowAges {
  charLabel: string;
  bioAge: number;
  onSetBioAge(age: number): void;
}

export interface EntryRowsProps<E extends EntryBase> {
  entries: readonly E[];
  tagOf(entry: E): { label: string; color: string };
  categoryGroups: readonly CategoryGroup[];
  categoryOf(entry: E): string;
  /** The entry's field that holds its category. */
  categoryField: keyof E & string;
  patch(id: string, change: Partial<E>): void;
  onDeleteEntry(id: string): void;
  onAddOrphan?: (entry: E) => void;
  board: RowBoard;
  /** Without it the date popup has no age tab. */
  ages?: RowAges;
}

const noAge = () => {};

export function EntryRows<E extends EntryBase>({ entries, tagOf, categoryGroups, categoryOf, categoryField, patch, onDeleteEntry, onAddOrphan, board, ages }: EntryRowsProps<E>) {
  const [open, setOpen] = useState<string | null>(null);
  // A date chosen on the calendar replaces an age the entry was dated by.
  const datePatch = (date: string | null) => (ages ? { date, ageAtEvent: null } : { date }) as Partial<E>;

  return entries.map((entry) => {
    const tag = tagOf(entry);
    return (
      <ProfileEntryRow
        key={entry.id}
        entryId={entry.id}
        text={entry.text}
        tagLabel={tag.label}
        tagColor={tag.color}
        date={entry.date ?? null}
        ageAtEvent={ages ? (entry.ageAtEvent ?? null) : null}
        ageEnabled={ages !== undefined}
        sceneRefs={entry.sceneRefs}
        sceneRefStacks={entry.sceneRefStacks}
        expanded={open === entry.id}
        onToggle={() => setOpen((id) => (id === entry.id ? null : entry.id))}
        onTextChange={(text) => patch(entry.id, { text } as Partial<E>)}
        onDateChange={(date) => patch(entry.id, datePatch(date))}
        onAgeChange={(ageAtEvent, date) => patch(entry.id, (ages ? { ageAtEvent, date } : { date }) as Partial<E>)}
        onAddSceneRef={(slot, stack) => patch(entry.id, addSceneRef(entry, slot, stack, board.boardId))}
        onRemoveSceneRef={(index) => patch(entry.id, removeSceneRef(entry, index))}
        onAddOrphan={onAddOrphan && (() => onAddOrphan(entry))}
        onDelete={() => {
          setOpen(null);
          onDeleteEntry(entry.id);
        }}
        bioAge={ages ? ages.bioAge : NaN}
        onSetBioAge={ages ? ages.onSetBioAge : noAge}
        charLabel={ages?.charLabel}
        slotTitles={board.slotTitles}
        stackTitles={board.stackTitles}
        nonNullMask={board.nonNullMask}
        onNavigateToSlot={board.onNavigateToSlot}
        categoryGroups={categoryGroups}
        category={categoryOf(entry)}
        onCategoryChange={(value) => patch(entry.id, { [categoryField]: value } as Partial<E>)}
      />
    );
  });
}
