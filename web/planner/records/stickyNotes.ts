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

export interface NoteColorScheme {
  bg: string;
  bar: string;
  textCol: string;
  label: string;
}

const categorySchemes: Readonly<Record<StickyNoteCategory, Omit<NoteColorScheme, "label">>> = {
  central: { bg: "#fff7ed", bar: "#d97706", textCol: "#92400e" },
  subplot: { bg: "#f5f3ff", bar: "#7c3aed", textCol: "#4c1d95" },
  character: { bg: "#eff6ff", bar: "#2563eb", textCol: "#1e3a8a" },
  theme: { bg: "#f0fdfa", bar: "#0d9488", textCol: "#134e4a" },
};

const labelOf = (category: StickyNoteCategory) => stickyNoteCategories.find((c) => c.id === category)!.label;

/** The colour moved 90 % towards white; a colour shorter than six digits is used as it is. */
function paleOf(color: string): string {
  const hex = color.replace(/^#/, "");
  if (hex.length < 6) return color;
  const channels = [0, 2, 4].map((at) => parseInt(hex.slice(at, at + 2), 16));
  if (channels.some(Number.isNaN)) return color;
  const [r, g, b] = channels.map((c) => Math.round(c + (255 - c) * 0.9));
  return `rgb(${r}, ${g}, ${b})`;
}

/** How a note is drawn: a character note takes its first character's colour, others their category's. */
export function noteColorScheme(
  note: Pick<StickyNote, "category" | "chars">,
  charColors: Readonly<Record<string, string>>,
): NoteColorScheme {
  if (note.category === "character" && note.chars.length > 0) {
    const color = charColors[note.chars[0]] || "#2563eb";
    return { bg: paleOf(color), bar: color, textCol: color, label: "Character" };
  }
  if (note.category) return { ...categorySchemes[note.category], label: labelOf(note.category) };
  return { bg: "#fffde7", bar: "#ca8a04", textCol: "#78350f", label: "Note" };
}

export function newStickyNote(now: number, fields: Partial<StickyNote> = {}): StickyNote {
  const suffix = Math.random().toString(36).slice(2, 6).padEnd(4, "0");
  return { id: `pn-${now}-${suffix}`, text: "", color: "yellow", category: null, chars: [], locations: null, done: false, createdAt: now, ...fields };
}

/** A note tagged with its first character becomes a character note; removing characters keeps the category. */
export function withNoteChars(note: StickyNote, chars: readonly string[]): StickyNote {
  const category = note.category === null && chars.length > 0 ? "character" : note.category;
  return { ...note, chars, category };
}

export type NoteSort = "Recent" | "Oldest" | "Scene";

export interface NoteFilters {
  categories: readonly StickyNoteCategory[];
  chars: readonly string[];
  locations: readonly string[];
  hideDone: boolean;
  query: string;
  sort: NoteSort;
}

const shares = (chosen: readonly string[], have: readonly string[] | null | undefined) =>
  chosen.length === 0 || (have ?? []).some((x) => chosen.includes(x));

/** The notes the panel shows, filtered and in the chosen order. */
export function shownNotes(notes: readonly StickyNote[], filters: NoteFilters, slotTitles: readonly (string | null)[]): StickyNote[] {
  const query = filters.query.trim().toLowerCase();
  const shown = notes.filter((note) => {
    if (filters.categories.length && (!note.category || !filters.categories.includes(note.category))) return false;
    if (!shares(filters.chars, note.chars) || !shares(filters.locations, note.locations)) return false;
    if (filters.hideDone && note.done) return false;
    if (!query) return true;
    const linked = typeof note.slotIndex === "number" ? slotTitles[note.slotIndex] ?? "" : "";
    return [note.text, ...note.chars, ...(note.locations ?? []), linked].join(" ").toLowerCase().includes(query);
  });
  const newest = (a: StickyNote, b: StickyNote) => b.createdAt - a.createdAt;
  if (filters.sort === "Oldest") return shown.sort((a, b) => a.createdAt - b.createdAt);
  if (filters.sort === "Scene") {
    const slot = (n: StickyNote) => (typeof n.slotIndex === "number" ? n.slotIndex : Infinity);
    return shown.sort((a, b) => (slot(a) === slot(b) ? newest(a, b) : slot(a) - slot(b)));
  }
  return shown.sort(newest);
}

/** "{open} open · {done} done": open among the shown notes, done among all. */
export function noteCounts(shown: readonly StickyNote[], all: readonly StickyNote[]): string {
  return `${shown.filter((n) => !n.done).length} open · ${all.filter((n) => n.done).length} done`;
}

/** Stored notes as the panel edits them; entries without an id are left out. */
export function readStickyNotes(stored: readonly unknown[]): StickyNote[] {
  return stored.filter((n): n is StickyNote => !!n && typeof n === "object" && typeof (n as StickyNote).id === "string").map((n) => ({
    ...n,
    text: typeof n.text === "string" ? n.text : "",
    chars: Array.isArray(n.chars) ? n.chars : [],
    category: stickyNoteCategories.some((c) => c.id === n.category) ? n.category : null,
    done: n.done === true,
    createdAt: typeof n.createdAt === "number" ? n.createdAt : 0,
  }));
}
