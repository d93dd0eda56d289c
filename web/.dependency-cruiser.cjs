// The interface's layers, bottom to top (docs/interface-layers.md says why
// each sits where it does). A module imports only its own layer and the
// layers below it; nothing imports in a circle; every module of the
// interface sits in a layer; no module imports a harness that only tests
// use; and the lowest layers say which packages and which of the page's
// globals they may use. The check runs on the import outline
// scripts/structure/import-outline.mjs writes (paths end .js/.jsx there for
// .ts/.tsx here; a read of a page global such as `window` is an import of
// globals/<name>.js there; packages resolve to node_modules/).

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

// The harnesses only tests use: testing/ folders and the unit tests' own
// folder, test/. They stand outside the layers, as the tests do.
const harness = "(^|/)testing/|^test/";
// Where the interface's modules are; each must match a layer's pattern.
const interfaceModules = "^(platform|app|planner|account|library|dashboard)/";
const layerPatterns = layers.map(([, pattern]) => pattern);

// A path belongs to the first layer whose pattern it matches, so each
// layer's own pattern leaves out the paths of the layers listed before it.
const own = (index) => ({
  path: layers[index][1],
  pathNot: [...layers.slice(0, index).map(([, pattern]) => pattern), harness],
});
const ownByName = (name) => own(layers.findIndex(([n]) => n === name));

// The packages a low layer may use (none of them React), and its modules
// that may read the page's globals, each for the reason given. The other
// modules of these layers are plain functions of their inputs.
const packagesAllowed = {
  text: ["dompurify"], // sanitizeHtml: cleaning pasted and stored HTML
  records: [],
  storage: [],
  board: [],
};
const pageGlobalsAllowed = {
  // Parsing HTML needs a document (inertHtml), the sanitizer is made for the
  // page's window (sanitizeHtml), and a key's label depends on the platform
  // the navigator names (keyHints).
  text: ["sanitizeHtml", "inertHtml", "keyHints"],
  records: [],
  // Values are kept in the web view's local storage (localStore), and a
  // stored board's arcs and a full storage are announced to the page with
  // window events (storedBoards, storageFull).
  storage: ["localStore", "storedBoards", "storageFull"],
  board: [],
};
const filesOf = (name, files) => files.map((file) => `${layers.find(([n]) => n === name)[1]}${file}\\.jsx?$`);

module.exports = {
  forbidden: [
    {
      name: "no-circular",
      comment: "Modules that import each other, directly or around a loop.",
      severity: "error",
      from: {},
      to: { circular: true },
    },
    {
      name: "in-a-layer",
      comment: "Every module of the interface sits in a layer of .dependency-cruiser.cjs: this one, which imports, sits in none.",
      severity: "error",
      from: { path: interfaceModules, pathNot: [...layerPatterns, harness] },
      to: {},
    },
    {
      name: "in-a-layer",
      comment: "Every module of the interface sits in a layer of .dependency-cruiser.cjs: this one, imported here, sits in none.",
      severity: "error",
      from: {},
      to: { path: interfaceModules, pathNot: [...layerPatterns, harness] },
    },
    {
      name: "in-a-layer",
      comment: "Every module of the interface sits in a layer of .dependency-cruiser.cjs: this one, which nothing imports, sits in none.",
      severity: "error",
      from: { orphan: true, path: interfaceModules, pathNot: [...layerPatterns, harness] },
      to: {},
    },
    {
      name: "no-harness-in-production",
      comment: "Only tests use the harnesses under testing/ folders and test/.",
      severity: "error",
      from: { path: interfaceModules, pathNot: harness },
      to: { path: harness },
    },
    ...Object.entries(packagesAllowed).map(([name, allowed]) => ({
      name: `${name}-packages`,
      comment: `${name} uses no package but ${allowed.join(", ") || "none"}.`,
      severity: "error",
      from: ownByName(name),
      to: { dependencyTypesNot: ["local"], pathNot: allowed.map((pkg) => `(^|/)node_modules/${pkg}/`) },
    })),
    ...Object.entries(pageGlobalsAllowed).map(([name, files]) => ({
      name: `${name}-no-page-globals`,
      comment: `${name} reads none of the page's globals (window, document, …)${files.length ? ` outside ${files.join(", ")}` : ""}.`,
      severity: "error",
      from: { ...ownByName(name), pathNot: [...ownByName(name).pathNot, ...filesOf(name, files)] },
      to: { path: "^globals/" },
    })),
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
    // The outline links the interface's node_modules/ in; packages are named by that link.
    preserveSymlinks: true,
  },
};
