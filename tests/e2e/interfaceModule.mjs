// One module of the interface built as the interface builds it, as the text
// of a script that defines it under `name` in a page.

import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const webRoot = resolve(fileURLToPath(import.meta.url), "../../../web");

/** The script text of the module at `entry` (relative to web/), an IIFE that defines `name`. */
export async function interfaceModule(entry, name) {
  const result = await build({
    configFile: false,
    logLevel: "silent",
    root: webRoot,
    build: { write: false, minify: false, lib: { entry: join(webRoot, entry), formats: ["iife"], name, fileName: name } },
  });
  return (Array.isArray(result) ? result[0] : result).output[0].code;
}
