// The components of the docked side panels, one row per kind. A kind without
// a row is shown as a bare frame with its title and close button.

import type { ComponentType } from "react";
import { PlantPayoffMount, StoryKnowledgeMount, StoryQuestionsMount } from "../arcs/ArcPanelMounts";
import { CastDynamicsMount } from "../characters/castDynamics/CastDynamicsMount";
import { CharacterEngineMount } from "../characters/CharacterEngineMount";
import { LocationEngineMount } from "../characters/LocationEngineMount";
import type { BoardOperations } from "../board/boardOperations";
import { StoryTimelineMount } from "../tools/StoryTimelineMount";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { StickyNoteActions } from "../tools/useStickyNotes";
import type { PanelOpenState } from "../toolbar/panelIcons";
import type { CastCommands } from "./castCommands";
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

export const sidePanelMounts: Partial<Record<ListedSidePanel, ComponentType<SidePanelMountProps>>> = {
  char: CharacterEngineMount,
  cmm: CastDynamicsMount,
  location: LocationEngineMount,
  sq: StoryQuestionsMount,
  pp: PlantPayoffMount,
  kn: StoryKnowledgeMount,
  timeline: StoryTimelineMount,
};
