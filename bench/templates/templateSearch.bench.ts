// Run: cd web && npx vitest bench --run --config ../bench/templates/vitest.config.mjs templateSearch
//
// A catalogue search in the template library, per keystroke: the search over
// every template's name, description, genres and beats for one- and
// three-letter queries, and the size of the catalogue's chunk as the build
// writes it (printed once, from web/dist or the folder BENCH_WEB_DIST names).
//
// Recorded on the shared 8-core build machine under load (jsdom, Node 20).
// With the 16 story structures only:
//   one letter ("a", "e"): mean 0.005 ms per keystroke, p99 0.04 ms
//   three letters ("ris", "sta", "the"): mean 0.02 ms, p99 0.08 ms
//   catalogue chunk: 9 KB
// With the whole catalogue (655 templates, load average 13–16):
//   one letter: mean 0.13–0.15 ms per keystroke, p99 0.60–0.65 ms
//   three letters: mean 0.38–1.37 ms, p99 1.0–2.1 ms
//   catalogue chunk: 558 KB

import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { bench, describe } from "vitest";
import { storyTemplates } from "../../web/planner/templates/data/storyTemplates";
import { searchTemplates } from "../../web/planner/templates/templateSearch";

// The built interface: web/dist, or the folder BENCH_WEB_DIST names.
const assets = join(process.env.BENCH_WEB_DIST ?? join(process.cwd(), "dist"), "assets");
try {
  const chunk = readdirSync(assets).find((f) => f.startsWith("storyTemplates-") && f.endsWith(".js"));
  if (chunk) console.log(`catalogue chunk ${chunk}: ${Math.round(readFileSync(join(assets, chunk)).length / 1024)} KB, ${storyTemplates.length} templates`);
} catch {
  console.log("no built interface: the chunk's size is not measured");
}

describe("catalogue search per keystroke", () => {
  for (const query of ["a", "e", "ris", "sta", "the"]) {
    bench(`"${query}"`, () => {
      searchTemplates(storyTemplates, query);
    });
  }
});
