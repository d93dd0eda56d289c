import type { ScenePurpose } from "../records/codecs/scenePurpose";

export type BeatCardMode = "writing" | "research";

/**
 * What opens the beat writer on one beat: its values as the page holds them and
 * the callbacks that write edits back to that beat. A value without its
 * callback is shown read-only. `Motivation` is the character motivation entry
 * of the character records.
 */
export interface BeatWriterRequest<Motivation = unknown> {
  note: string | null;
  onNoteChange: (note: string) => void;
  /** Shown as "Scene Notes" when missing. */
  title?: string | null;
  onTitleChange?: (title: string) => void;
  techName?: string | null;
  techId?: number | null;
  slotIdx: number;
  /** Position in the slot's stack; -1 or missing for the slot's primary card. */
  stackIdx?: number;
  cardUid?: string | null;
  synopsis?: string | null;
  onSynopsisChange?: (synopsis: string) => void;
  /** "writing" when missing. */
  cardMode?: BeatCardMode;
  onCardModeChange?: (mode: BeatCardMode) => void;
  actLabel?: string | null;
  onActTagChange?: (label: string | null) => void;
  chapterTag?: string | null;
  onChapterTagChange?: (name: string | null) => void;
  chars?: string[] | null;
  onCharsChange?: (names: string[]) => void;
  location?: string | null;
  onLocationChange?: (name: string | null) => void;
  purpose?: ScenePurpose | null;
  onPurposeChange?: (purpose: ScenePurpose) => void;
  slotMotivations?: Record<string, Motivation[]> | null;
  onMotivationsChange?: (motivations: Record<string, Motivation[]>) => void;
  allChars?: string[];
  wordCountTarget?: number | null;
  onWordCountTargetChange?: (target: number | null) => void;
  actZones?: string[];
  allChapterNames?: string[];
  usedChapterTagNames?: string[];
  chapterColorMap?: Record<string, string>;
  allLocationNames?: string[];
  /** Open the scene notes panel. */
  openNotes?: boolean;
}
