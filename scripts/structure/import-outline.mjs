// Writes an outline of the interface's imports for dependency-cruiser: for
// each TypeScript source under web/, a JavaScript file of the same path
// (.ts -> .js, .tsx -> .jsx) holding only its imports and re-exports. The
// compiler this project uses has no API dependency-cruiser can read, and
// compiling to JavaScript would drop the type-only imports, which must point
// down the layers as much as any other.
// Usage: node import-outline.mjs <web folder> <output folder>
import { createRequire } from "node:module";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";

const [webDir, outDir] = process.argv.slice(2);
const require = createRequire(join(resolve(webDir), "package.json"));
const { parseSync } = require("oxc-parser");
const roots = ["platform", "app", "planner", "dashboard", "account", "library"];

function* sources(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.tsx?$/.test(entry.name) && !/\.d\.ts$|\.test\.tsx?$/.test(entry.name)) yield path;
  }
}

// Only imports of the interface's own TypeScript count; packages, styles and
// pictures sit outside the layers.
function isSource(from, request) {
  if (!request.startsWith(".")) return false;
  const base = join(from, request);
  return [".ts", ".tsx", "/index.ts", "/index.tsx"].some((ending) => existsSync(base + ending));
}

rmSync(outDir, { recursive: true, force: true });
let count = 0;
for (const root of roots) {
  for (const file of sources(join(webDir, root))) {
    const text = readFileSync(file, "utf8");
    const { module, errors } = parseSync(file, text);
    if (errors.length) throw new Error(`${file}: ${errors[0].message}`);
    const requests = [
      ...module.staticImports.map((i) => i.moduleRequest.value),
      ...module.staticExports.flatMap((e) => e.entries.map((x) => x.moduleRequest?.value)),
      ...module.dynamicImports.map((d) => {
        const quoted = text.slice(d.moduleRequest.start, d.moduleRequest.end);
        return /^["'`][^"'`$]*["'`]$/.test(quoted) ? quoted.slice(1, -1) : undefined;
      }),
    ].filter((request) => request !== undefined && isSource(dirname(file), request));
    const out = join(outDir, relative(webDir, file)).replace(/\.ts(x?)$/, ".js$1");
    mkdirSync(dirname(out), { recursive: true });
    writeFileSync(out, [...new Set(requests)].map((r) => `import ${JSON.stringify(r)};\n`).join(""));
    count += 1;
  }
}
console.log(`import outline: ${count} modules`);
