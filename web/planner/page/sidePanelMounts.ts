// The components of the docked side panels, one row per kind, from the
// features that draw them.

import { PlantPayoffMount, StoryKnowledgeMount, StoryQuestionsMount } from "../arcs/ArcPanelMounts";
import { CastDynamicsMount } from "../characters/castDynamics/CastDynamicsMount";
import { CharacterEngineMount } from "../characters/CharacterEngineMount";
import { LocationEngineMount } from "../characters/LocationEngineMount";
import type { SidePanelMountTable } from "../panels/mountProps";
import { StoryTimelineMount } from "../tools/StoryTimelineMount";

export const sidePanelMounts: SidePanelMountTable = {
  char: CharacterEngineMount,
  cmm: CastDynamicsMount,
  location: LocationEngineMount,
  sq: StoryQuestionsMount,
  pp: PlantPayoffMount,
  kn: StoryKnowledgeMount,
  timeline: StoryTimelineMount,
};
