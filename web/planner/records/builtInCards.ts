// The cards built into the program: the blank scene card and the
// structural cards (ids -1 and -3 to -10).

import { blankSceneCardId } from "./cardIdentity";
import type { TechniqueCard } from "./cardRecord";

export const timeCraftCardId = -8;
export const noteListCardId = -9;
export const photoCardId = -10;

function builtIn(id: number, name: string, categoryName: string, lensColor: string): TechniqueCard {
  return Object.freeze({
    id,
    name,
    techniqueNumber: "—",
    categoryName,
    lensColor,
    pacingDelta: null,
    cognitiveLoad: null,
    powerSuspense: null,
    definition: "",
  });
}

export const builtInCards: readonly TechniqueCard[] = [
  builtIn(blankSceneCardId, "Blank Scene Card", "MANUAL", "#94a3b8"),
  builtIn(-3, "Time Skip", "STRUCTURAL", "#06b6d4"),
  builtIn(-4, "POV Shift", "STRUCTURAL", "#22c55e"),
  builtIn(-5, "Flashback", "STRUCTURAL", "#f59e0b"),
  builtIn(-6, "Monologue", "STRUCTURAL", "#f97316"),
  builtIn(-7, "Dialogue", "STRUCTURAL", "#06b6d4"),
  builtIn(timeCraftCardId, "Time Craft", "STRUCTURAL", "#64748b"),
  builtIn(noteListCardId, "Note/List", "STRUCTURAL", "#64748b"),
  builtIn(photoCardId, "Photo Card", "STRUCTURAL", "#64748b"),
];

const builtInById = new Map(builtInCards.map((card) => [card.id, card]));

export function builtInCard(id: number): TechniqueCard | undefined {
  return builtInById.get(id);
}

/** The palette's tool row, in its order. */
export const toolCards: readonly TechniqueCard[] = [blankSceneCardId, timeCraftCardId, photoCardId, noteListCardId].map(
  (id) => builtInById.get(id)!,
);

/** The track that receives cards added from the Chapters view. */
export const chapterDraftTrackTitle = "Chapter Draft";
