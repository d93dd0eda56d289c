// What the Location Engine is given: every location, their profiles with the
// change callback, and the board's scenes for "Used In", the usage counts and
// the scene links. A missing callback hides its control.

import type { OrphanSceneRequest } from "../board/orphanSceneRequest";
import type { StickyNote } from "../records/stickyNotes";
import type { PanelOpenState } from "../panels/panelIcons";
import type { LocationProfile } from "../records/locationRecords";
import type { LocationProfiles } from "./locationProfiles";

export interface LocationEngineProps {
  state: PanelOpenState;
  onStateChange(state: PanelOpenState): void;
  allLocations: readonly string[];
  locationProfiles: LocationProfiles;
  /** Every change hands over the whole profile. */
  onProfileChange?: (name: string, profile: LocationProfile) => void;
  slotLocations: readonly (string | null)[];
  /** The board whose scenes `slotTitles` lists; a scene link made here names it. */
  boardId: string | null;
  slotTitles: readonly (string | null)[];
  stackTitles?: readonly (readonly (string | null)[] | null)[];
  nonNullMask?: readonly boolean[];
  onNavigateToSlot(slot: number): void;
  /** The board's single location filter. */
  activeFilter: string | null;
  onToggleFilter(name: string): void;
  onAddLocation?: (name: string) => void;
  onDeleteLocation?: (name: string) => void;
  onAddOrphanScene?: (request: OrphanSceneRequest) => number | null;
  /** The board's notes; the strip of those tagged to the location shows only with `onViewNotesForLocation`. */
  stickyNotes?: readonly StickyNote[];
  charColors?: { readonly [name: string]: string };
  onViewNotesForLocation?: (name: string) => void;
  onAddTaggedNote?: (name: string) => void;
  onOpenNote?: (note: StickyNote) => void;
  panelWidth?: number;
}
