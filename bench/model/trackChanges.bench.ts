// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs trackChanges
//
// Track changes on a 10,000-word beat with 200 edits scattered through it
// (a word inserted, removed or replaced every 50 words): the beat as one
// paragraph (the worst case, one line of 20,000 tokens) and as 100 paragraphs.
// The heap growth of one comparison is logged before the timings.
//
// Measured under jsdom on the shared build machine while other test runs
// went on beside it: one paragraph 22.7 ms (mean, 23 samples, min 9.5 ms),
// 100 paragraphs 5.4 ms (mean, 93 samples, min 3.8 ms); heap growth of one
// comparison 3.0 MB, most of it the result's HTML (97,000 characters). The word table the diff replaced
// would need 20,001 × 20,001 cells (about 1.6 GB) for the single paragraph.

import { bench, describe } from "vitest";
import { trackChanges } from "../../web/planner/writing/versions/trackChanges";

const words = 10_000;
const edits = 200;
const base = Array.from({ length: words }, (_, i) => `word${(i * 7919) % 1009}`);

function edited(): string[] {
  const out = [...base];
  for (let e = edits - 1; e >= 0; e--) {
    const at = e * (words / edits) + 17;
    if (e % 3 === 0) out.splice(at, 0, `typed${e}`);
    else if (e % 3 === 1) out.splice(at, 1);
    else out[at] = `changed${e}`;
  }
  return out;
}

const asParagraphs = (list: string[], count: number) => {
  const per = Math.ceil(list.length / count);
  return Array.from({ length: count }, (_, p) => list.slice(p * per, (p + 1) * per).join(" ")).join("\n");
};

const before1 = base.join(" ");
const after1 = edited().join(" ");
const before100 = asParagraphs(base, 100);
const after100 = asParagraphs(edited(), 100);

const heapBefore = process.memoryUsage().heapUsed;
const once = trackChanges(before1, after1);
const grown = process.memoryUsage().heapUsed - heapBefore;
console.log(`track changes, one paragraph: heap growth ${(grown / 1e6).toFixed(1)} MB, result ${once.kind === "changed" ? once.html.length : 0} characters`);

describe("track changes on a 10,000-word beat with 200 edits", () => {
  bench("one paragraph", () => {
    trackChanges(before1, after1);
  });
  bench("100 paragraphs", () => {
    trackChanges(before100, after100);
  });
});
