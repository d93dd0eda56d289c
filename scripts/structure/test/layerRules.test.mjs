// The layer rules of web/.dependency-cruiser.cjs, each shown failing on a
// small interface under fixtures/ that breaks it once, and a sound one that
// breaks none.
import { spawnSync } from "node:child_process";
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { fileURLToPath } from "node:url";

const checkLayers = fileURLToPath(new URL("../check-layers", import.meta.url));
const fixture = (name) => fileURLToPath(new URL(`fixtures/${name}`, import.meta.url));

function check(name) {
  const run = spawnSync(checkLayers, [fixture(name)], { encoding: "utf8" });
  return { status: run.status, output: run.stdout + run.stderr };
}

describe("the layer rules", () => {
  it("let a sound interface pass: packages and page globals where allowed, a harness no module imports, a parameter named like a global", () => {
    const { status, output } = check("sound");
    assert.equal(status, 0, output);
    assert.match(output, /no dependency violations found/);
  });

  const cases = [
    ["circular", "no-circular: planner/board/a.js → "],
    ["upward", "text-imports-only-below: planner/text/note.js → planner/board/width.js"],
    ["unlayered-importing", "in-a-layer: planner/drafts/idea.js → planner/text/note.js"],
    ["unlayered-imported", "in-a-layer: planner/page/page.js → planner/drafts/idea.js"],
    ["unlayered-alone", "in-a-layer: planner/drafts/alone.js"],
    ["harness-folder", "no-harness-in-production: planner/board/width.js → planner/board/testing/boards.js"],
    ["harness-tests", "no-harness-in-production: planner/board/width.js → test/fakeShell.js"],
    ["package", "records-packages: planner/records/card.js → node_modules/react/index.js"],
    ["page-global", "board-no-page-globals: planner/board/width.js → globals/window.js"],
  ];
  for (const [name, violation] of cases) {
    it(`fail ${name}, naming the rule and the module`, () => {
      const { status, output } = check(name);
      assert.notEqual(status, 0, output);
      assert.ok(output.includes(`error ${violation}`), output);
      assert.match(output, / 1 dependency violations/);
    });
  }
});
