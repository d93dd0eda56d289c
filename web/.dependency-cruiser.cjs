// The interface's layers, bottom to top (docs/interface-layers.md says why
// each sits where it does). A module imports only its own layer and the
// layers below it; nothing imports in a circle. The check runs on the import
// outline scripts/structure/import-outline.mjs writes (paths end .js/.jsx
// there for .ts/.tsx here).

const layers = [
  ["platform", "^platform/"],
  ["text", "^planner/text/"],
  ["records", "^planner/records/"],
  ["storage", "^planner/storage/"],
  ["store", "^planner/store/"],
  ["library", "^library/"],
  ["board", "^planner/board/"],
  ["panels", "^planner/panels/"],
  ["projects", "^planner/projects/"],
  ["arcs", "^planner/arcs/"],
  ["cards", "^planner/cards/"],
  ["tools", "^planner/tools/"],
  ["filter", "^planner/filter/"],
  ["characters", "^planner/characters/"],
  ["goals", "^planner/goals/"],
  ["writing", "^planner/writing/"],
  ["wave", "^planner/wave/"],
  ["develop", "^planner/develop/"],
  ["chapters", "^planner/chapters/"],
  ["reports", "^planner/reports/"],
  ["export", "^planner/export/"],
  ["import", "^planner/import/"],
  ["merge", "^planner/merge/"],
  ["templates", "^planner/templates/"],
  ["tour", "^planner/tour/"],
  ["toolbar", "^planner/toolbar/"],
  ["commands", "^planner/commands/"],
  ["menu", "^planner/menu/"],
  ["palette", "^planner/palette/"],
  ["page", "^planner/page/"],
  ["account", "^account/"],
  ["dashboard", "^dashboard/"],
  ["app", "^app/"],
];

// A path belongs to the first layer whose pattern it matches, so each
// layer's own pattern leaves out the paths of the layers listed before it.
const own = (index) => ({
  path: layers[index][1],
  pathNot: layers.slice(0, index).map(([, pattern]) => pattern),
});

module.exports = {
  forbidden: [
    {
      name: "no-circular",
      comment: "Modules that import each other, directly or around a loop.",
      severity: "error",
      from: {},
      to: { circular: true },
    },
    ...layers.slice(0, -1).map(([name], index) => ({
      name: `${name}-imports-only-below`,
      comment: `${name} imports only itself and the layers below it: ${layers.slice(0, index).map(([n]) => n).join(", ") || "none"}.`,
      severity: "error",
      from: own(index),
      to: { path: layers.slice(index + 1).map(([, pattern]) => pattern), pathNot: layers.slice(0, index + 1).map(([, pattern]) => pattern) },
    })),
  ],
  options: {
    doNotFollow: { path: "node_modules" },
    // Harnesses that only tests use stand outside the layers, as tests do.
    exclude: { path: "/testing/" },
  },
};
