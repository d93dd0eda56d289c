// Run: cd web && npx vitest bench --run --config ../bench/templates/vitest.config.mjs examples
//
// Loading the largest example project over the fake shell: the time from
// choosing it to its first board installed in the page state, and the bytes
// the load writes (local storage and working files), printed once.
//
// Recorded on the shared 8-core build machine under load (jsdom, Node 20):
//   The Wizard of Oz (catalogue 43 KB): mean 42 ms, p99 60 ms to the first board;
//   one load writes 79 KB in 30 working-file writes and local storage

import { bench, describe } from "vitest";
import { setUpHarness } from "../../web/planner/projects/testing/projectHarness";
import { storyExamples } from "../../web/planner/templates/data/storyExampleCatalogue";

const size = (value: unknown) => new TextEncoder().encode(JSON.stringify(value)).length;
const largest = [...storyExamples].sort((a, b) => size(b) - size(a))[0];

const h = await setUpHarness();

function writtenBytes(since: number): number {
  const writes = h.shell.calls.slice(since).filter((c) => c.command === "plugin:fs|write_text_file");
  const files = writes.reduce((n, { args }) => n + new TextEncoder().encode(String(args.contents)).length, 0);
  const storage = Object.keys(localStorage).reduce((n, key) => n + key.length + (localStorage.getItem(key)?.length ?? 0), 0);
  return files + storage;
}

{
  localStorage.clear();
  const before = h.shell.calls.length;
  await h.commands.loadStoryExample(largest);
  await h.flush();
  const files = h.shell.calls.slice(before).filter((c) => c.command === "plugin:fs|write_text_file").length;
  console.log(`${largest.title}: catalogue ${Math.round(size(largest) / 1024)} KB; one load writes ${Math.round(writtenBytes(before) / 1024)} KB in ${files} working-file writes and local storage`);
}

describe(`loading ${largest.title}`, () => {
  bench("choose the example → first board in the page state", async () => {
    await h.commands.loadStoryExample(largest);
    if (h.session.store.get().activeId !== largest.planners[0].id) throw new Error("the first board is not shown");
  });
});
