// Stacking order of the covers the layout lays over every page. The splash
// hides everything while it shows; the required-update notice blocks the
// page and sits above the release notes.
export const LAYER = {
  splash: 999999,
  updateRequired: 99999,
  whatsNew: 99998,
} as const;
