import type { SceneCategorySource } from "../catalogueSource";

export const fantasyScenes: readonly SceneCategorySource[] = [];
