// Stacking order of the covers the layout lays over every page, all below the
// splash, whose style sheet rule (999999) hides everything while it shows.
// The required-update notice blocks the page and sits above the release
// notes. The planner's unsaved-changes dialog, which the notice's quit can
// bring up, must stay above the notice so the writer can still save or
// cancel.
export const LAYER = {
  unsavedChanges: 100000,
  updateRequired: 99999,
  whatsNew: 99998,
} as const;
