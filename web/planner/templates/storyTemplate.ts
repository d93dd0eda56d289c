// The template record: a named sequence of beats that becomes slots of a
// board, with the acts, guide wave and speeds it brings along.

import type { SwtOverride } from "../records/boardRecord";

export type TemplateCategory = "structure" | "scene" | "trope";
export type BeatSpeed = NonNullable<SwtOverride["s"]>;

export interface StoryTemplate {
  category: TemplateCategory;
  name: string;
  /** Number of beats. */
  slots: number;
  /** One text per beat; becomes the slot title. */
  beats: readonly string[];
  /** Beat indices at which the second and later acts begin. */
  actMarkers: readonly number[];
  actLabels: readonly string[];
  /** A guidance paragraph per beat; becomes the slot synopsis. */
  beatDescriptions?: readonly string[];
  /** The guide line of the story wave per beat, 0 (top) to 1. */
  guideWave?: readonly number[];
  beatSpeed?: readonly BeatSpeed[];
  description?: string;
  genres?: readonly string[];
  subgenres?: readonly string[];
  sceneCategory?: string;
}

/**
 * The Tension and Speed a template gives beat n: Tension 5 where the guide
 * wave is at most 0.15, 3 where it is at most 0.6; Speed from the beat's
 * speed. Null when the beat has neither.
 */
export function beatOverride(template: StoryTemplate, n: number): SwtOverride | null {
  const swt: SwtOverride = {};
  const wave = template.guideWave?.[n];
  if (typeof wave === "number") {
    if (wave <= 0.15) swt.t = 5;
    else if (wave <= 0.6) swt.t = 3;
  }
  const speed = template.beatSpeed?.[n];
  if (speed) swt.s = speed;
  return "t" in swt || "s" in swt ? swt : null;
}

/** Per beat, cut or padded with null to the template's length. */
export function perBeat<T>(template: StoryTemplate, values: readonly T[] | undefined): (T | null)[] {
  return Array.from({ length: template.slots }, (_, n) => values?.[n] ?? null);
}
