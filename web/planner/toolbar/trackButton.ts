// The Track button's four states: on the start screen it starts a project
// with a track, in the Chapters view it is off, on a board with tracks it
// opens the Tracks menu, and otherwise it adds the first track.

export type TrackButtonState = "start-project" | "disabled" | "menu" | "add";

export function trackButtonState(state: { startScreen: boolean; chapterView: boolean; hasTracks: boolean }): TrackButtonState {
  if (state.startScreen) return "start-project";
  if (state.chapterView) return "disabled";
  return state.hasTracks ? "menu" : "add";
}

export const trackButtonTooltips: Record<TrackButtonState, string> = {
  "start-project": "Start a new project with a track",
  disabled: "Switch to Develop to add a track",
  menu: "Manage tracks",
  add: "Add track",
};
