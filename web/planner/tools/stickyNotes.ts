// Sticky notes: short coloured notes kept beside the active board (its field
// `stickyNotes`), optionally filed under a category, tagged with characters
// and locations, and linked to one card. A linked note follows its card by
// uid while the page runs and by slot index maps when slots move.

export type StickyNoteCategory = "central" | "subplot" | "character" | "theme";

export interface StickyNote {
  /** "pn-<ms>-<4 base-36>" for new notes; "sn-<ms>-<base-36>" for copies moved to another board. */
  id: string;
  text: string;
  /** "yellow" for every new note; kept for stored data, the display colour comes from the category. */
  color: string;
  category: StickyNoteCategory | null;
  chars: readonly string[];
  locations?: readonly string[] | null;
  done: boolean;
  /** Creation time in milliseconds. */
  createdAt: number;
  /** Slot of the linked card; null or absent when the note is not linked. */
  slotIndex?: number | null;
  /** Stack position of the linked card; null for the primary card. */
  stackPos?: number | null;
  /** Uid of the linked card. */
  cardUid?: string | null;
}

export interface StickyNoteCategoryInfo {
  id: StickyNoteCategory;
  label: string;
  color: string;
}

export const stickyNoteCategories: readonly StickyNoteCategoryInfo[] = [
  { id: "central", label: "Central", color: "#d97706" },
  { id: "subplot", label: "Subplot", color: "#7c3aed" },
  { id: "character", label: "Character", color: "#2563eb" },
  { id: "theme", label: "Theme", color: "#0d9488" },
];
