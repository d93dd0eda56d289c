// The stored dark theme is applied before the first paint, so it never
// flashes light; the theme provider takes over once the interface runs.
// A file of its own rather than inline, since pages run only the
// application's own script files.
try {
  if (localStorage.getItem("qc-theme") === "obsidian") document.documentElement.classList.add("theme-obsidian");
} catch {}
