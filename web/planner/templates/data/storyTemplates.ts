// The read-only catalogue of built-in templates, in catalogue order. The
// library loads this module when it is first opened, as a chunk of its own.

import type { StoryTemplate } from "../storyTemplate";
import { storyStructures } from "../storyStructures";

export const storyTemplates: readonly StoryTemplate[] = [...storyStructures];
