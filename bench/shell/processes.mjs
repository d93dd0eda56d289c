// What the program benchmarks read of processes from /proc: when a process
// started, the CPU time it and its threads have used, its memory, and the
// load average each figure is printed beside. A busy shared machine makes
// wall-clock figures swing; CPU time and counts of work swing far less.

import { readFileSync } from "node:fs";
import { loadavg } from "node:os";

const ticksPerSecond = 100;
const bootMs = Number(/btime (\d+)/.exec(readFileSync("/proc/stat", "utf8"))[1]) * 1000;

function statFields(path) {
  // The fields after the command name, which may hold spaces and parentheses.
  const text = readFileSync(path, "utf8");
  return text.slice(text.lastIndexOf(")") + 2).split(" ");
}

/** When the process started, in ms since the epoch (to 10 ms). */
export function startedAtMs(pid) {
  return bootMs + (Number(statFields(`/proc/${pid}/stat`)[19]) * 1000) / ticksPerSecond;
}

/** CPU time (user and system) of the process, or of one of its threads, in ms. */
export function cpuMs(pid, tid = null) {
  const fields = statFields(tid === null ? `/proc/${pid}/stat` : `/proc/${pid}/task/${tid}/stat`);
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / ticksPerSecond;
}

/** Resident and proportional memory of the processes together, in MiB. */
export function memoryMiB(pids) {
  let rss = 0;
  let pss = 0;
  for (const pid of pids) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // the process ended meanwhile
    }
  }
  return { rssMiB: Math.round(rss / 1024), pssMiB: Math.round(pss / 1024) };
}

/** The processes among `pids` whose command line's program name ends with `name`. */
export function named(pids, name) {
  return pids.filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0")[0].endsWith(name);
    } catch {
      return false;
    }
  });
}

/** The one-minute load average, to print beside a figure. */
export const load = () => Math.round(loadavg()[0] * 10) / 10;

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
