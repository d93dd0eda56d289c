import type { SceneCategorySource } from "../catalogueSource";

export const comedyScenes: readonly SceneCategorySource[] = [];
