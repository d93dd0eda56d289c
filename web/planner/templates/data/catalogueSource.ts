// The shape in which the catalogue's stack templates and tropes are written,
// category by category, and how each becomes a `StoryTemplate`. Stack
// templates of five beats have three acts (beats 0–1, 2–3, 4); those of four
// beats two (0–1, 2–3).

import type { StoryTemplate } from "../storyTemplate";

type Genre = "Action" | "Comedy" | "Drama" | "Fantasy" | "Horror" | "Mystery" | "Romance" | "Sci-Fi" | "Thriller";

type RomanceSubgenre =
  | "Contemporary"
  | "Friends to Lovers"
  | "Enemies to Lovers"
  | "Second Chance"
  | "Small Town"
  | "Forced Proximity"
  | "Holiday";

interface SceneTemplateSource {
  name: string;
  /** One label per act: three for five beats, two for four. */
  acts: readonly string[];
  /** One to three, from the category's genres. */
  genres: readonly Genre[];
  subgenre?: RomanceSubgenre;
  /** "Label — what happens", one per beat. */
  beats: readonly string[];
}

export interface SceneCategorySource {
  /** The category heading, upper case. */
  heading: string;
  templates: readonly SceneTemplateSource[];
}

interface TropeSource {
  name: string;
  description: string;
  /** The beats at which the second and third acts begin. */
  actMarkers: readonly [number, number];
  acts: readonly [string, string, string];
  /** One value per beat, 0 (the top of the wave) to 1, separated by spaces. */
  guideWave: string;
  /** "Label — what happens", six or seven. */
  beats: readonly string[];
}

export interface TropeCategorySource {
  heading: string;
  tropes: readonly TropeSource[];
}

export function sceneTemplatesOf(categories: readonly SceneCategorySource[]): StoryTemplate[] {
  return categories.flatMap(({ heading, templates }) =>
    templates.map((t) => ({
      category: "scene" as const,
      name: t.name,
      slots: t.beats.length,
      beats: t.beats,
      actMarkers: t.beats.length === 4 ? [2] : [2, 4],
      actLabels: t.acts,
      genres: t.genres,
      ...(t.subgenre ? { subgenres: [t.subgenre] } : {}),
      sceneCategory: heading,
    })),
  );
}

export function tropesOf(categories: readonly TropeCategorySource[]): StoryTemplate[] {
  return categories.flatMap(({ heading, tropes }) =>
    tropes.map((t) => ({
      category: "trope" as const,
      name: t.name,
      slots: t.beats.length,
      beats: t.beats,
      actMarkers: t.actMarkers,
      actLabels: t.acts,
      guideWave: t.guideWave.split(" ").map(Number),
      description: t.description,
      sceneCategory: heading,
    })),
  );
}
