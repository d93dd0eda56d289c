import type { SceneCategorySource } from "../catalogueSource";

export const romanceScenes: readonly SceneCategorySource[] = [];
