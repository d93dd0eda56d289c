// @vitest-environment node
// The word-count table again with the machine's clock in zones behind and
// ahead of UTC, where the local day and the history's UTC day part.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { expect, it } from "vitest";

const webDir = fileURLToPath(new URL("../../", import.meta.url));

it.each(["America/Los_Angeles", "Pacific/Auckland"])(
  "passes the word-count table with TZ=%s",
  (zone) => {
    const run = spawnSync("npx", ["--no-install", "vitest", "run", "--reporter=dot", "planner/goals/wordGoals.test.ts"], {
      cwd: webDir,
      env: { ...process.env, TZ: zone },
      encoding: "utf8",
    });
    expect(run.status, run.stdout + run.stderr).toBe(0);
  },
  // A second test run starts on a busy machine.
  120_000,
);
