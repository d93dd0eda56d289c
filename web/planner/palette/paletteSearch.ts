// What the palette's search finds without the service: the templates and
// tool cards whose names hold the query, and the card a technique result
// puts on the board.

import { blankSceneCardId } from "../records/cardIdentity";
import { normaliseCard, type TechniqueCard, type TechniqueSource } from "../records/cardRecord";
import { toolCards } from "../records/builtInCards";
import type { StoryTemplate, TemplateCategory } from "../templates/storyTemplate";
import { counted } from "../text/counted";

const maxTemplateResults = 5;

export interface TemplateResult {
  kind: TemplateCategory;
  name: string;
  subtitle: string;
  sceneCategory?: string;
  sheet: StoryTemplate;
}

const contains = (name: string, query: string) => name.toLowerCase().includes(query.trim().toLowerCase());

/** "{slots} beats" for a structure, "{genre} · {slots} beats" (its first genre) for the others. */
function templateSubtitle(sheet: StoryTemplate): string {
  return sheet.category === "structure" ? counted(sheet.slots, "beat") : `${sheet.genres?.[0] ?? ""} · ${counted(sheet.slots, "beat")}`;
}

/** The first templates, in catalogue order, whose name holds the query (any case); none for a blank query. */
export function templateResults(sheets: readonly StoryTemplate[], query: string): TemplateResult[] {
  if (!query.trim()) return [];
  const found: TemplateResult[] = [];
  for (const sheet of sheets) {
    if (found.length === maxTemplateResults) break;
    if (!contains(sheet.name, query)) continue;
    found.push({ kind: sheet.category, name: sheet.name, subtitle: templateSubtitle(sheet), sceneCategory: sheet.sceneCategory, sheet });
  }
  return found;
}

/** The tool cards but the blank scene card whose name holds the query (any case). */
export function matchingToolCards(query: string): TechniqueCard[] {
  if (!query.trim()) return [];
  return toolCards.filter((card) => card.id !== blankSceneCardId && contains(card.name, query));
}

/** The card a technique result stands for on the board until its full record is fetched: no definition. */
export function resultCard(technique: TechniqueSource): TechniqueCard {
  return { ...normaliseCard(technique), definition: "" };
}
