// What the document shows from its first paint, before the interface's
// script has run. A file of its own rather than inline, since pages run only
// the application's own script files.

// The stored dark theme is applied at once, so it never flashes light; the
// theme provider takes over once the interface runs.
try {
  if (localStorage.getItem("qc-theme") === "obsidian") document.documentElement.classList.add("theme-obsidian");
} catch {}

// The document's splash covers the main window only: the dashboard window,
// loaded at the dashboard route (the rule of app/native/windowLabel.ts),
// shows the project at once.
if (/^\/planner\/dashboard(\/|$)/.test(location.pathname)) document.documentElement.setAttribute("data-no-splash", "");
