// The view switch: Develop, Chapters and the manuscript. The manuscript
// turns the Chapters flag on while it is shown and gives back the flag it
// found when it opened, so closing it lands in the view it was opened from.

export interface ViewModes {
  chapterView: boolean;
  manuscriptOpen: boolean;
  chapterViewBeforeManuscript: boolean;
}

export type ViewChoice = "develop" | "chapters" | "manuscript" | "close-manuscript";

export function chooseView(modes: ViewModes, choice: ViewChoice): ViewModes {
  switch (choice) {
    case "develop":
      return { ...modes, chapterView: false, manuscriptOpen: false };
    case "chapters":
      return { ...modes, chapterView: true, manuscriptOpen: false };
    case "manuscript":
      // Pressed again while open, the flag the manuscript found stays remembered.
      return {
        chapterView: true,
        manuscriptOpen: true,
        chapterViewBeforeManuscript: modes.manuscriptOpen ? modes.chapterViewBeforeManuscript : modes.chapterView,
      };
    case "close-manuscript":
      if (!modes.manuscriptOpen) return modes;
      return { ...modes, chapterView: modes.chapterViewBeforeManuscript, manuscriptOpen: false };
  }
}

export type SelectedView = "develop" | "chapters" | "manuscript";

export function selectedView(modes: Pick<ViewModes, "chapterView" | "manuscriptOpen">): SelectedView {
  if (modes.manuscriptOpen) return "manuscript";
  return modes.chapterView ? "chapters" : "develop";
}
