// Benchmarks of the templates and example projects, run against the web interface's sources
// and packages: cd web && npx vitest bench --run --config ../bench/templates/vitest.config.mjs
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
const web = fileURLToPath(new URL("../../web/", import.meta.url));

export default {
  root: web,
  server: { fs: { allow: [fileURLToPath(new URL("../..", import.meta.url))] } },
  test: {
    environment: "jsdom",
    globals: true,
    dir: here,
    benchmark: { include: ["**/*.bench.ts"] },
  },
};
