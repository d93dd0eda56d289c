import type { SceneCategorySource } from "../catalogueSource";

export const mysteryScenes: readonly SceneCategorySource[] = [];
