// Writes an outline of the interface's imports for dependency-cruiser: for
// each TypeScript source under web/, a JavaScript file of the same path
// (.ts -> .js, .tsx -> .jsx) holding only its imports and re-exports. The
// compiler this project uses has no API dependency-cruiser can read, and
// compiling to JavaScript would drop the type-only imports, which must point
// down the layers as much as any other.
// Package imports are kept as they are written, so that the rules can say
// which layer may use which package. A module that reads one of the page's
// own globals (`window`, `document`, …) without a binding of that name of
// its own gets an import of `globals/<name>.js`, so that the rules can keep
// the DOM out of a layer as they keep a package out.
// Usage: node import-outline.mjs <web folder> <output folder>
import { createRequire } from "node:module";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";

const [webDir, outDir] = process.argv.slice(2);
const require = createRequire(new URL("../../web/package.json", import.meta.url));
const { parseSync } = require("oxc-parser");
// The layered folders and the folder of the unit tests' harness (test/).
const roots = ["platform", "app", "planner", "dashboard", "account", "library", "test"];
const pageGlobals = new Set(["window", "document", "navigator", "localStorage", "sessionStorage", "location", "history"]);

function* sources(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.tsx?$/.test(entry.name) && !/\.d\.ts$|\.test\.tsx?$/.test(entry.name)) yield path;
  }
}

// Only imports of the interface's own TypeScript and of packages count;
// styles and pictures sit outside the layers.
function counts(from, request) {
  if (!request.startsWith(".")) return true;
  const base = join(from, request);
  return [".ts", ".tsx", "/index.ts", "/index.tsx"].some((ending) => existsSync(base + ending));
}

// The page's globals a module reads: identifiers of those names that are
// neither a property name nor bound anywhere in the module itself.
function globalsRead(program) {
  const bound = new Set();
  const read = new Set();
  const visit = (node, parent, key) => {
    if (Array.isArray(node)) return node.forEach((child) => visit(child, parent, key));
    if (!node || typeof node.type !== "string") return;
    if (node.type === "Identifier" && pageGlobals.has(node.name)) {
      const property = (parent.type === "MemberExpression" && key === "property" && !parent.computed)
        || ((parent.type === "Property" || parent.type === "PropertyDefinition" || parent.type === "MethodDefinition" || parent.type === "TSPropertySignature") && key === "key" && !parent.computed);
      const binding = (parent.type === "VariableDeclarator" && key === "id")
        || ((parent.type === "FunctionDeclaration" || parent.type === "FunctionExpression" || parent.type === "ArrowFunctionExpression") && key === "params")
        || parent.type === "ImportSpecifier" || parent.type === "ImportDefaultSpecifier" || parent.type === "ImportNamespaceSpecifier"
        || parent.type === "FormalParameter" || parent.type === "CatchClause";
      if (binding) bound.add(node.name);
      else if (!property) read.add(node.name);
    }
    if (node.type === "ObjectPattern") for (const p of node.properties) if (p.value?.type === "Identifier") bound.add(p.value.name);
    for (const [childKey, child] of Object.entries(node)) if (child && typeof child === "object") visit(child, node, childKey);
  };
  visit(program, {}, "");
  return [...read].filter((name) => !bound.has(name));
}

rmSync(outDir, { recursive: true, force: true });
let count = 0;
const globalsUsed = new Set();
for (const root of roots.filter((root) => existsSync(join(webDir, root)))) {
  for (const file of sources(join(webDir, root))) {
    const text = readFileSync(file, "utf8");
    const { program, module, errors } = parseSync(file, text);
    if (errors.length) throw new Error(`${file}: ${errors[0].message}`);
    const requests = [
      ...module.staticImports.map((i) => i.moduleRequest.value),
      ...module.staticExports.flatMap((e) => e.entries.map((x) => x.moduleRequest?.value)),
      ...module.dynamicImports.map((d) => {
        const quoted = text.slice(d.moduleRequest.start, d.moduleRequest.end);
        return /^["'`][^"'`$]*["'`]$/.test(quoted) ? quoted.slice(1, -1) : undefined;
      }),
    ].filter((request) => request !== undefined && counts(dirname(file), request));
    const out = join(outDir, relative(webDir, file)).replace(/\.ts(x?)$/, ".js$1");
    const globals = globalsRead(program).map((name) => {
      globalsUsed.add(name);
      return relative(dirname(out), join(outDir, "globals", `${name}.js`));
    });
    mkdirSync(dirname(out), { recursive: true });
    writeFileSync(out, [...new Set([...requests, ...globals])].map((r) => `import ${JSON.stringify(r)};\n`).join(""));
    count += 1;
  }
}
mkdirSync(join(outDir, "globals"), { recursive: true });
for (const name of globalsUsed) writeFileSync(join(outDir, "globals", `${name}.js`), "");
console.log(`import outline: ${count} modules`);
