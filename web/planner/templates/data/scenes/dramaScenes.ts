import type { SceneCategorySource } from "../catalogueSource";

export const dramaScenes: readonly SceneCategorySource[] = [];
