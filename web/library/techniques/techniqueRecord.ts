// A technique as the reference pages list it, read from the service's
// `Technique` documents; missing or malformed fields become empty.

import { isRecord, textOf } from "../serviceJson";

export interface Technique {
  id: number;
  name: string;
  techniqueNumber: string;
  categoryName: string;
  lensName: string;
  lensColor: string;
  storyStage: string;
  difficultyTier: string;
  hookLine: string;
  definition: string;
}

/** The colour a technique is drawn in: its own when it is a #rrggbb colour. */
export const techniqueColor = (lensColor: string, fallback = "#94a3b8") => (/^#[0-9a-f]{6}$/i.test(lensColor) ? lensColor : fallback);

export function techniqueOf(doc: unknown): Technique | null {
  if (!isRecord(doc) || typeof doc.id !== "number" || !Number.isInteger(doc.id)) return null;
  return {
    id: doc.id,
    name: textOf(doc.name),
    techniqueNumber: textOf(doc.techniqueNumber),
    categoryName: textOf(doc.categoryName),
    lensName: textOf(doc.lensName),
    lensColor: textOf(doc.lensColor),
    storyStage: textOf(doc.storyStage),
    difficultyTier: textOf(doc.difficultyTier),
    hookLine: textOf(doc.hookLine),
    definition: textOf(doc.definition),
  };
}

export const techniquesOf = (list: unknown): Technique[] =>
  (Array.isArray(list) ? list : []).map(techniqueOf).filter((t): t is Technique => t !== null);
