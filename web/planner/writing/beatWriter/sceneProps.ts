// What the planner page gives the beat writer about the beat's story: the
// records anchored there, the callbacks that create and change them, and the
// board's notes and titles for the notes panel.

import type { CharacterFact } from "../../records/characterRecords";
import type { StickyNote } from "../../records/stickyNotes";
import type { MarkerItem } from "../storyTags/markerItems";

type ByName<T> = Readonly<Record<string, readonly T[]>>;

export interface BeatWriterSceneProps {
  markerSqs?: readonly MarkerItem[];
  markerPlants?: readonly MarkerItem[];
  onOpenSqPopup?: (id: string) => void;
  onOpenPpPopup?: (id: string) => void;
  onCreateSq?: (text: string, type: string) => MarkerItem | null;
  onCreatePlant?: (name: string, type: string) => MarkerItem | null;
  onCreateKnowledgeItem?: (text: string, type: string) => MarkerItem | null;
  charFacts?: ByName<CharacterFact>;
  charBackstory?: ByName<CharacterFact>;
  onCharFactsChange?: (character: string, entries: CharacterFact[]) => void;
  onCharBackstoryChange?: (character: string, entries: CharacterFact[]) => void;
  stickyNotes?: readonly unknown[];
  onStickyNotesChange?: (notes: StickyNote[]) => void;
  charColors?: Readonly<Record<string, string>>;
  boardSlotTitles?: readonly (string | null | undefined)[];
  boardStackTitles?: readonly (readonly (string | null | undefined)[] | null | undefined)[];
}
