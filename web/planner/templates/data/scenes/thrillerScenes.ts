import type { SceneCategorySource } from "../catalogueSource";

export const thrillerScenes: readonly SceneCategorySource[] = [];
