// What the page hands every docked side panel. The panels' components live
// with their features; the page builds the table of which kind shows which.

import type { ComponentType } from "react";
import type { BoardOperations } from "../board/boardOperations";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { PanelOpenState } from "./panelIcons";
import type { ListedSidePanel, SidePanels } from "./sidePanels";

/** What the page hands every docked panel. */
export interface SidePanelMountProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  panels: SidePanels;
  /** "partial" or "full" for the two engines; "full" for the others. */
  state: Exclude<PanelOpenState, "closed">;
  /** The panel's own close button. */
  onClose(): void;
  /** An engine moving between "partial", "full" and "closed". */
  onStateChange(next: PanelOpenState): void;
  /** Shows a slot of a board, switching boards first when needed. */
  goToSlot(boardId: string, slot: number): void;
  /** Deleting a character or location from every board and record, as one undo step. */
  cast: CastCommands;
  /** The beat filter's characters; without it the Character Engine's filter boxes change nothing. */
  characterFilters?: CharacterFilters;
  /** The beat filter's location; without it the Location Engine's filter boxes change nothing. */
  locationFilter?: LocationFilter;
  /** The page's sticky-note actions; without them the engines show no tagged notes. */
  notes?: StickyNoteActions;
}

export interface CharacterFilters {
  active: readonly string[];
  toggle(name: string): void;
  clear(): void;
}

export interface LocationFilter {
  active: string | null;
  toggle(name: string): void;
}

/** Deleting a character or location from every board and record, as one undo step. */
export interface CastCommands {
  deleteCharacter(name: string): void;
  deleteLocation(name: string): void;
}

/** What the page's sticky notes offer the panels. */
export interface StickyNoteActions {
  addTaggedNote(chars: readonly string[], locations: readonly string[]): void;
  addSlotNote(slot: number, stackPosition: number | null): void;
  openNote(id: string): void;
  openNotesFiltered(chars: readonly string[], locations: readonly string[]): void;
  toggleNotesPanel(): void;
}

/** The component of each kind of docked panel; a kind without one is a bare frame with its title and close button. */
export type SidePanelMountTable = Partial<Record<ListedSidePanel, ComponentType<SidePanelMountProps>>>;
