// @vitest-environment node
// The record's calendar and demonstration figures again with the machine's
// clock behind and ahead of UTC: history days must stay the same days.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { expect, it } from "vitest";

const webDir = fileURLToPath(new URL("../../", import.meta.url));

it.each(["America/Los_Angeles", "Pacific/Auckland"])(
  "passes the record figures with TZ=%s",
  (zone) => {
    const run = spawnSync("npx", ["--no-install", "vitest", "run", "--reporter=dot", "planner/reports/writingRecordReport.test.ts"], {
      cwd: webDir,
      env: { ...process.env, TZ: zone },
      encoding: "utf8",
    });
    expect(run.status, run.stdout + run.stderr).toBe(0);
  },
  // A second test run starts on a busy machine.
  120_000,
);
