// The example projects a writer can open to explore a finished plan, and how
// the File menu names them. The menu's events find an example by its title.
// The projects themselves are a chunk of their own, loaded when one is opened.

import type { StoryExample } from "../projects/boards";

/** The examples' titles, in the order the menus list them. */
export const storyExampleTitles: readonly string[] = ["Plotvane Tour", "1984", "Hamlet", "The Wizard of Oz"];

let catalogue: Promise<readonly StoryExample[]> | null = null;

/** The example of a title; a failed load is tried again the next time. */
export function loadStoryExample(title: string): Promise<StoryExample | undefined> {
  catalogue ??= import("./data/storyExampleCatalogue").then(
    (m) => m.storyExamples,
    (error: unknown) => {
      catalogue = null;
      throw error;
    },
  );
  return catalogue.then((examples) => examples.find((example) => example.title === title));
}

/** The example the guided tour runs over. */
export const tourExampleTitle = "Plotvane Tour";

const menuNames: { readonly [title: string]: { label: string; caption: string } } = {
  "Plotvane Tour": { label: "The Glass Key", caption: "Two tracks" },
  "1984": { label: "1984", caption: "George Orwell" },
  Hamlet: { label: "Hamlet", caption: "William Shakespeare" },
  "The Wizard of Oz": { label: "The Wizard of Oz", caption: "L. Frank Baum" },
};

export function exampleMenuName(title: string): { label: string; caption: string } {
  return Object.hasOwn(menuNames, title) ? menuNames[title] : { label: title, caption: "" };
}
