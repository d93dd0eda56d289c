import { defineConfig } from "vitest/config";
import type { Plugin } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { APP_VERSION } from "./platform/appVersion.js";
import { patienceMs } from "./test/patience.js";

// The graph libraries put their few style rules into the document with a
// <style> element as they load, which the program's content policy refuses;
// the build moves those rules into the bundled style sheet instead.
function libraryStyleSheets(): Plugin {
  const suffix = ".library-style.css";
  const sheets = new Map<string, string>();
  return {
    name: "library-style-sheets",
    enforce: "pre",
    resolveId: (id) => (sheets.has(id) ? id : null),
    load: (id) => sheets.get(id) ?? null,
    transform(code, id) {
      if (!id.includes("/node_modules/")) return null;
      const call = /\bstyleInject\((css_\w+)\);/.exec(code);
      const text = call && new RegExp(`var ${call[1]} = ("(?:[^"\\\\]|\\\\.)*");`).exec(code);
      if (!call || !text) return null;
      const sheet = id.replace(/[?#].*$/, "") + suffix;
      sheets.set(sheet, JSON.parse(text[1]) as string);
      return { code: `import ${JSON.stringify(sheet)};\n${code.replace(call[0], "")}`, map: null };
    },
  };
}

// The splash in index.html is drawn before any script runs, so the document
// carries the version it shows.
function documentVersion(): Plugin {
  return { name: "document-version", transformIndexHtml: (html) => html.replaceAll("%APP_VERSION%", APP_VERSION) };
}

// The built interface is compiled into the desktop program's asset table;
// the remote service address is a build setting read through import.meta.env.
export default defineConfig({
  plugins: [libraryStyleSheets(), documentVersion(), react(), tailwindcss()],
  base: "/",
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsDir: "assets",
    sourcemap: false,
    // Served from the program itself, so one large bundle costs no download time.
    chunkSizeWarningLimit: 4096,
  },
  test: {
    environment: "jsdom",
    globals: true,
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    setupFiles: ["test/setup.ts"],
    // Worker threads start faster than processes; each test file still gets
    // a fresh worker and module graph. Tests without a document say so with
    // a "@vitest-environment node" comment and skip the costly DOM set-up.
    pool: "threads",
    // A busy shared machine runs the page-sized tests many times slower than
    // an idle one; the limits are there to stop a test that hangs, and leave
    // a test's waits their own deadline to fail on first.
    testTimeout: 2 * patienceMs,
    hookTimeout: 2 * patienceMs,
  },
});
