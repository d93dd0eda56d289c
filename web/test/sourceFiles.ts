// The interface's own source files, tests left out, for checks that read the whole interface.

import { readdirSync } from "node:fs";
import { join } from "node:path";

export const webDir = join(import.meta.dirname, "..");

export function sourceFiles(dir: string = webDir): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === "node_modules" || entry.name === "dist" ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}
