import type { TropeCategorySource } from "./catalogueSource";

export const storyTropes: readonly TropeCategorySource[] = [];
