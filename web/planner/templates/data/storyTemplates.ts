// The read-only catalogue of built-in templates, in catalogue order: the
// structures, the stack templates by category, the tropes. The library loads
// this module when it is first opened, as a chunk of its own.

import type { StoryTemplate } from "../storyTemplate";
import { storyStructures } from "../storyStructures";
import { sceneTemplatesOf, tropesOf } from "./catalogueSource";
import { comedyScenes } from "./scenes/comedyScenes";
import { dramaScenes } from "./scenes/dramaScenes";
import { fantasyScenes } from "./scenes/fantasyScenes";
import { mysteryScenes } from "./scenes/mysteryScenes";
import { romanceScenes } from "./scenes/romanceScenes";
import { sciFiScenes } from "./scenes/sciFiScenes";
import { thrillerScenes } from "./scenes/thrillerScenes";
import { storyTropes } from "./storyTropes";

/** The stack template categories in catalogue order. */
const sceneCategories = [
  ...comedyScenes,
  ...dramaScenes,
  ...fantasyScenes,
  ...mysteryScenes,
  ...romanceScenes,
  ...sciFiScenes,
  ...thrillerScenes,
];

export const storyTemplates: readonly StoryTemplate[] = [
  ...storyStructures,
  ...sceneTemplatesOf(sceneCategories),
  ...tropesOf(storyTropes),
];
