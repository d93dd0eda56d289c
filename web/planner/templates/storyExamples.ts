// The example projects a writer can open to explore a finished plan, and how
// the File menu names them. The menu's events find an example by its title.

import type { StoryExample } from "../projects/boards";
import { hamlet } from "./data/hamlet";
import { nineteenEightyFour } from "./data/nineteenEightyFour";
import { plotvaneTour } from "./data/plotvaneTour";
import { wizardOfOz } from "./data/wizardOfOz";

export const storyExamples: readonly StoryExample[] = [plotvaneTour, nineteenEightyFour, hamlet, wizardOfOz];

/** The example the guided tour runs over. */
export const tourExampleTitle = "Plotvane Tour";

const menuNames: { readonly [title: string]: { label: string; caption: string } } = {
  "Plotvane Tour": { label: "The Glass Key", caption: "Two tracks" },
  "1984": { label: "1984", caption: "George Orwell" },
  Hamlet: { label: "Hamlet", caption: "William Shakespeare" },
  "The Wizard of Oz": { label: "The Wizard of Oz", caption: "L. Frank Baum" },
};

export function exampleMenuName(example: StoryExample): { label: string; caption: string } {
  return Object.hasOwn(menuNames, example.title) ? menuNames[example.title] : { label: example.title, caption: "" };
}
