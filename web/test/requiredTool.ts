import { spawnSync } from "node:child_process";

/**
 * Whether the tests that run `command` must skip: true when it is not
 * installed. Under CI a missing tool fails the test file instead, saying
 * why, so that a run with tests left out never passes.
 */
export function skipWithout(command: string): boolean {
  if (spawnSync(command, ["--version"]).status === 0) return false;
  if (process.env.CI) throw new Error(`${command} is not installed, so the tests that need it cannot run`);
  // The suite's summary gathers these lines to say why tests were left out.
  console.warn(`skipped: ${command} is not installed`);
  return true;
}
