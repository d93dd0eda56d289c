// What the Character Engine is given: the project's character records with
// a callback for each, and the board's scenes for labels and links. The
// dashboard passes fewer callbacks; a missing one hides its control.

import type { OrphanSceneRequest } from "../board/orphanSceneRequest";
import type { StickyNote } from "../records/stickyNotes";
import type { PanelOpenState } from "../panels/panelIcons";
import type { BackstoryEntry, CharacterBio, CharacterFact, CharacterOrder, EntriesByName } from "../records/characterRecords";
import type { MotivationEntry } from "../records/motivationTypes";

export type SlotMotivations = readonly ({ readonly [name: string]: readonly MotivationEntry[] } | null | undefined)[];

export interface CharacterEngineProps {
  state: PanelOpenState;
  onStateChange(state: PanelOpenState): void;
  /** The character list in pill order. */
  allChars: readonly string[];
  charColors: { readonly [name: string]: string };
  onColorChange?: (name: string, color: string) => void;
  charProfiles: EntriesByName<MotivationEntry>;
  onProfileChange?: (name: string, entries: MotivationEntry[]) => void;
  charFacts?: EntriesByName<CharacterFact>;
  onCharFactsChange?: (name: string, entries: CharacterFact[]) => void;
  charBackstory?: EntriesByName<BackstoryEntry>;
  onCharBackstoryChange?: (name: string, entries: BackstoryEntry[]) => void;
  charBios?: { readonly [name: string]: CharacterBio };
  onCharBioChange?: (name: string, bio: CharacterBio) => void;
  charPhotos?: { readonly [name: string]: string };
  onCharPhotosChange?: (photos: Record<string, string>) => void;
  charOrder?: CharacterOrder;
  onCharOrderChange?: (order: CharacterOrder) => void;
  onCharPillOrderChange?: (names: string[]) => void;
  activeFilters: readonly string[];
  onToggleFilter(name: string): void;
  onClearFilters(): void;
  slotMotivations: SlotMotivations;
  /** The board whose scenes `slotTitles` lists; a scene link made here names it. */
  boardId: string | null;
  slotTitles: readonly (string | null)[];
  stackTitles?: readonly (readonly (string | null)[] | null)[];
  nonNullMask?: readonly boolean[];
  onNavigateToSlot(slot: number): void;
  onRename?: (oldName: string, newName: string) => void;
  onAddChar?: (name: string) => void;
  onDeleteChar?: (name: string) => void;
  onAddOrphanScene?: (request: OrphanSceneRequest) => number | null;
  focusChar?: string | null;
  onFocusCharConsumed?: () => void;
  openCanvasSignal?: number;
  onScanCharacters?: () => void;
  /** The board's notes; the strip shows those tagged to the character in view. */
  stickyNotes?: readonly StickyNote[];
  onViewNotesForChar?: (name: string) => void;
  onAddTaggedNote?: (name: string) => void;
  onOpenNote?: (note: StickyNote) => void;
  panelWidth?: number;
}
