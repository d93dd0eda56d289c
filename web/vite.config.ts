import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";

// The built interface is compiled into the desktop program's asset table;
// the remote service address is a build setting read through import.meta.env.
export default defineConfig({
  plugins: [react(), tailwindcss()],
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
    // A busy shared machine runs the page-sized tests several times slower
    // than an idle one; the limits are there to stop a test that hangs.
    testTimeout: 20_000,
    hookTimeout: 30_000,
  },
});
