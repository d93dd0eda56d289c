// The built-in template catalogue, a chunk of its own loaded when first
// needed (by the template library or the palette's search).

import type { StoryTemplate } from "./storyTemplate";

let catalogue: Promise<readonly StoryTemplate[]> | null = null;

/** The catalogue's chunk, fetched once; a failed fetch is tried again on the next call. */
export function loadCatalogue(): Promise<readonly StoryTemplate[]> {
  catalogue ??= import("./data/storyTemplates").then(
    (m) => m.storyTemplates,
    (error: unknown) => {
      catalogue = null;
      throw error;
    },
  );
  return catalogue;
}
