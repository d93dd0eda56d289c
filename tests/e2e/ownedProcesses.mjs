// What a test file started must end with it. The test runner ends a file
// that ran out of time with SIGTERM, which a process that started a
// service, a desktop or the program would otherwise leave behind: a
// service still on its port or a window still on the display makes every
// later file fail for a reason that is not its own.

import { readFileSync, readdirSync } from "node:fs";

const children = new Set();
const homes = new Set();

/** The ids of the processes started with this home folder (the program and its web processes). */
export function processesOf(home) {
  const ids = [];
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      if (readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) ids.push(Number(pid));
    } catch {
      // ended meanwhile, or not ours to read
    }
  }
  return ids;
}

function endAll() {
  const pids = [...[...children].map((c) => c.pid), ...[...homes].flatMap(processesOf)];
  for (const pid of pids) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // already gone
    }
  }
}

for (const signal of ["SIGTERM", "SIGINT"]) {
  process.once(signal, () => {
    endAll();
    process.exit(128 + (signal === "SIGTERM" ? 15 : 2));
  });
}

/** Ends `child` if this test process is ended first; gives the child. */
export function endWithTest(child) {
  children.add(child);
  child.once("exit", () => children.delete(child));
  return child;
}

/**
 * Asks `child` to end (SIGTERM) and waits until it has; one still running
 * after `graceMs` is killed. A child already ended, by a code or by a
 * signal, is left as it is: it will send no other "exit".
 */
export async function stopChild(child, graceMs) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((r) => child.once("exit", r));
  child.kill("SIGTERM");
  let timer;
  const late = await Promise.race([exited.then(() => false), new Promise((r) => (timer = setTimeout(() => r(true), graceMs)))]);
  clearTimeout(timer);
  if (late) {
    child.kill("SIGKILL");
    await exited;
  }
}

/** Ends every process running with home folder `home` if this test process is ended first. */
export function endHomeWithTest(home) {
  homes.add(home);
  return () => homes.delete(home);
}
