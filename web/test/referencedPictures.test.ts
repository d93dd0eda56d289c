// @vitest-environment node
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";

// The program serves the interface from its asset table, made from Vite's
// build (the bundle plus everything in public/) and the repository's assets/
// folder. A picture the interface names by absolute path must therefore be a
// file in one of those two folders, or it shows as a broken image.

const webDir = join(__dirname, "..");
const tableSources = [join(webDir, "public"), join(webDir, "..", "assets")];
const skippedFolders = new Set(["node_modules", "dist"]);
const scannedFile = /\.(?:tsx?|jsx?|css|html)$/;
const testFile = /\.test\.[jt]sx?$/;
// A quoted or url() absolute path ending in a picture suffix.
const pictureReference = /["'`(](\/[\w@./-]+\.(?:png|svg|jpe?g|webp|gif|ico))(?=[?#"'`)])/gi;

function interfaceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return skippedFolders.has(entry.name) ? [] : interfaceFiles(path);
    return scannedFile.test(entry.name) && !testFile.test(entry.name) ? [path] : [];
  });
}

function referencedPictures(): Map<string, string[]> {
  const found = new Map<string, string[]>();
  for (const file of interfaceFiles(webDir)) {
    for (const [, path] of readFileSync(file, "utf8").matchAll(pictureReference)) {
      found.set(path, [...(found.get(path) ?? []), relative(webDir, file)]);
    }
  }
  return found;
}

describe("pictures the interface references", () => {
  const references = referencedPictures();

  it("include the recent tiles' icon and the loading overlay's logo", () => {
    expect([...references.keys()]).toEqual(expect.arrayContaining(["/qlrc-icon.png", "/quillarc-logo.png"]));
  });

  it("are all files that feed the asset table", () => {
    const missing = [...references]
      .filter(([path]) => !tableSources.some((root) => existsSync(join(root, path))))
      .map(([path, files]) => `${path} (named in ${files.join(", ")})`);
    expect(missing).toEqual([]);
  });
});
