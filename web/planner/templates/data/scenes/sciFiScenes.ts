import type { SceneCategorySource } from "../catalogueSource";

export const sciFiScenes: readonly SceneCategorySource[] = [];
