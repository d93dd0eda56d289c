// The example projects a writer can open to explore a finished plan, and how
// the File menu names them. The menu's events find an example by its title.

import type { StoryExample } from "../projects/boards";
import { plotvaneTour } from "./data/plotvaneTour";

export const storyExamples: readonly StoryExample[] = [plotvaneTour];

/** The example the guided tour runs over. */
export const tourExampleTitle = "Plotvane Tour";

const menuNames: { readonly [title: string]: { label: string; caption: string } } = {
  "Plotvane Tour": { label: "The Glass Key", caption: "Two tracks" },
};

export function exampleMenuName(example: StoryExample): { label: string; caption: string } {
  return Object.hasOwn(menuNames, example.title) ? menuNames[example.title] : { label: example.title, caption: "" };
}
