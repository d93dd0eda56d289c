// Finding templates in the library: a query matches a template whose name,
// description, any genre or any beat text contains it, case-insensitively.

import type { StoryTemplate } from "./storyTemplate";

function matchesTemplate(template: StoryTemplate, query: string): boolean {
  const q = query.trim().toLowerCase();
  if (!q) return true;
  const texts = [template.name, template.description ?? "", ...(template.genres ?? []), ...template.beats];
  return texts.some((text) => text.toLowerCase().includes(q));
}

export interface TemplateResults {
  structures: StoryTemplate[];
  scenes: StoryTemplate[];
  tropes: StoryTemplate[];
}

export function searchTemplates(sheets: readonly StoryTemplate[], query: string): TemplateResults {
  const found = sheets.filter((t) => matchesTemplate(t, query));
  return {
    structures: found.filter((t) => t.category === "structure"),
    scenes: found.filter((t) => t.category === "scene"),
    tropes: found.filter((t) => t.category === "trope"),
  };
}

/** Genres of the scene templates in alphabetical order, each with how many templates carry it. */
export function genreCounts(scenes: readonly StoryTemplate[]): { genre: string; count: number }[] {
  const counts = new Map<string, number>();
  for (const t of scenes) for (const g of t.genres ?? []) counts.set(g, (counts.get(g) ?? 0) + 1);
  return [...counts].sort(([a], [b]) => a.localeCompare(b)).map(([genre, count]) => ({ genre, count }));
}

/** The sub-genres that occur with a genre, each counted over all scene templates. */
export function subgenreCounts(scenes: readonly StoryTemplate[], genre: string): { subgenre: string; count: number }[] {
  const names = new Set(scenes.filter((t) => t.genres?.includes(genre)).flatMap((t) => t.subgenres ?? []));
  return [...names].map((subgenre) => ({ subgenre, count: scenes.filter((t) => t.subgenres?.includes(subgenre)).length }));
}

/** A key that tells apart templates sharing a name: name, category and first genre. */
export const templateKey = (t: StoryTemplate) => `${t.name}|${t.sceneCategory ?? t.category}|${t.genres?.[0] ?? ""}`;
