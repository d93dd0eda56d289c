// @vitest-environment node
// The manuscript figures again with the machine's clock behind and ahead of
// UTC: story dates, history days and deadlines must stay the same days.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { expect, it } from "vitest";

const webDir = fileURLToPath(new URL("../../", import.meta.url));

it.each(["America/Los_Angeles", "Pacific/Auckland"])(
  "passes the manuscript figures with TZ=%s",
  (zone) => {
    const run = spawnSync("npx", ["--no-install", "vitest", "run", "--reporter=dot", "planner/reports/manuscript.test.ts"], {
      cwd: webDir,
      env: { ...process.env, TZ: zone },
      encoding: "utf8",
    });
    expect(run.status, run.stdout + run.stderr).toBe(0);
  },
  // A second test run starts on a busy machine.
  120_000,
);
