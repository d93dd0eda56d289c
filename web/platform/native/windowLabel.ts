// The shell labels the main window "main" and opens the dashboard window at
// the dashboard route. The label is fixed by the address the window's
// document was loaded at, so it is read once, before any client-side move.
const DASHBOARD_PATH = "/planner/dashboard";

export function windowLabelFor(loadedPath: string): "main" | "dashboard" {
  return loadedPath === DASHBOARD_PATH || loadedPath.startsWith(DASHBOARD_PATH + "/") ? "dashboard" : "main";
}

const label = windowLabelFor(window.location.pathname);

/** The label of the window this page runs in. */
export function currentWindowLabel(): "main" | "dashboard" {
  return label;
}
