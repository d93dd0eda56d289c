// The sticky notes of one beat as the writer's notes panel shows them: which
// notes belong to the beat, their colours, and the edits the panel makes to
// the board's whole list.

import { cardHexColor } from "./cardColor";
import { stickyNoteCategories, type StickyNote } from "./stickyNotes";

export interface NoteBeat {
  slotIdx: number;
  /** -1 or null for the slot's primary card. */
  stackIdx: number | null;
  cardUid?: string | null;
}

const isStacked = (beat: NoteBeat) => beat.stackIdx !== null && beat.stackIdx >= 0;

/**
 * A primary card shows every note of its slot, its stacked cards' included.
 * A stacked card shows the notes linked to its uid, and the notes without a
 * uid that name its slot and stack position.
 */
export function notesOfBeat(notes: readonly StickyNote[], beat: NoteBeat): StickyNote[] {
  if (!isStacked(beat)) return notes.filter((note) => note.slotIndex === beat.slotIdx);
  return notes.filter((note) =>
    note.cardUid ? !!beat.cardUid && note.cardUid === beat.cardUid : note.slotIndex === beat.slotIdx && note.stackPos === beat.stackIdx,
  );
}

/**
 * The board's list after dropping a shown note on another: the dragged note
 * takes the target's place among the shown notes, and the shown notes go
 * back into the positions they held, every other note keeping its own.
 */
export function reorderShownNotes(all: readonly StickyNote[], shownIds: readonly string[], draggedId: string, targetId: string): StickyNote[] {
  const from = shownIds.indexOf(draggedId);
  const to = shownIds.indexOf(targetId);
  if (from < 0 || to < 0 || from === to) return [...all];
  const order = [...shownIds];
  order.splice(to, 0, ...order.splice(from, 1));
  const byId = new Map(all.map((note) => [note.id, note]));
  const shown = new Set(shownIds);
  let next = 0;
  return all.map((note) => (shown.has(note.id) ? byId.get(order[next++])! : note));
}

/** The note linked to another beat by slot and stack position; its card uid goes. */
export function movedNote(note: StickyNote, slot: number | null, stack: number | null): StickyNote {
  return { ...note, slotIndex: slot, stackPos: slot === null ? null : stack, cardUid: null };
}

export interface NoteCardColors {
  bar: string;
  bg: string;
  text: string;
  label: string;
}

const lightSchemes: Record<string, { bg: string; text: string }> = {
  central: { bg: "#fff7ed", text: "#92400e" },
  subplot: { bg: "#f5f3ff", text: "#4c1d95" },
  character: { bg: "#eff6ff", text: "#1e3a8a" },
  theme: { bg: "#f0fdfa", text: "#134e4a" },
};

/**
 * A character note is drawn in its first character's colour, used only when
 * it is a six-digit hex colour (the colours come from project files), with a
 * faint background of the same colour.
 */
export function noteCardColors(note: Pick<StickyNote, "category" | "chars">, charColors: Readonly<Record<string, string>>, dark: boolean): NoteCardColors {
  const category = stickyNoteCategories.find((c) => c.id === note.category);
  let colors: NoteCardColors;
  if (category?.id === "character" && note.chars.length > 0) {
    const own = Object.hasOwn(charColors, note.chars[0]) ? cardHexColor(charColors[note.chars[0]]) : null;
    const color = own ?? "#2563eb";
    colors = { bar: color, bg: `${color}12`, text: color, label: category.label };
  } else if (category) {
    colors = { bar: category.color, ...lightSchemes[category.id], label: category.label };
  } else {
    colors = { bar: "#ca8a04", bg: "#fffde7", text: "#78350f", label: "Note" };
  }
  return dark ? { ...colors, bg: "#696646", text: "#ffffff" } : colors;
}

export interface BeatRow {
  slotIdx: number;
  /** Null for the slot's primary card. */
  stackIdx: number | null;
  number: string;
  title: string;
}

/** Every beat of the board: each slot's primary card, then its stacked cards. */
export function beatRows(slotTitles: readonly (string | null | undefined)[], stackTitles: readonly (readonly (string | null | undefined)[] | null | undefined)[]): BeatRow[] {
  return slotTitles.flatMap((title, slot) => [
    { slotIdx: slot, stackIdx: null, number: String(slot + 1), title: title || `Scene ${String(slot + 1).padStart(2, "0")}` },
    ...(stackTitles[slot] ?? []).map((stackTitle, stack) => ({
      slotIdx: slot,
      stackIdx: stack,
      number: `${slot + 1}.${stack + 1}`,
      title: stackTitle || `Stack ${stack + 2}`,
    })),
  ]);
}

/** "3 · Title" for a beat, or null when no row holds it. */
export function beatRowLabel(rows: readonly BeatRow[], slot: number | null | undefined, stack: number | null | undefined): string | null {
  if (slot === null || slot === undefined) return null;
  const row = rows.find((r) => r.slotIdx === slot && r.stackIdx === (stack ?? null));
  return row ? `${row.number} · ${row.title}` : null;
}
