// Reading a large project text off the page's thread (see projectFileParse),
// so that the window keeps answering (and what shows progress keeps moving)
// while a file of many megabytes is parsed and checked; only what the
// reading gives comes back. Where no worker can be started, or it fails, the
// page reads the text itself.

import type { Board } from "../records/boardRecord";
import { runProjectTextJob, type ProjectTextAnswer, type ProjectTextJob, type ReadProjectText } from "./projectFileParse";
import type { ProjectStats } from "./projectStats";

/** Texts from this many UTF-16 units on are read in a worker. */
export const workerFrom = 512 * 1024;

export type StartWorker = () => Worker;

const startWorker: StartWorker = () => new Worker(new URL("./projectFileWorker.ts", import.meta.url), { type: "module" });
const canStartWorkers = typeof Worker === "function";

function askWorker<A>(message: unknown, start: StartWorker): Promise<A> {
  return new Promise((resolve, reject) => {
    const worker = start();
    worker.onmessage = (event: MessageEvent<A>) => {
      worker.terminate();
      resolve(event.data);
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message || "a reading worker failed"));
    };
    worker.postMessage(message);
  });
}

/**
 * Reads `message.text` with `here`: in a worker started by `start` (which
 * runs `here` on what it is sent) when the text is large, else, and when the
 * worker fails, on the page.
 */
export async function readOffThread<M extends { text: string }, A>(message: M, here: (message: M) => A, start: StartWorker | null): Promise<A> {
  if (message.text.length < workerFrom || !start) return here(message);
  return askWorker<A>(message, start).catch((error: unknown) => {
    console.warn("Reading on the page:", error);
    return here(message);
  });
}

const projectTextJob = <J extends ProjectTextJob>(job: J, start: StartWorker | null): Promise<ProjectTextAnswer<J>> =>
  readOffThread(job, runProjectTextJob, start);

const defaultStart = canStartWorkers ? startWorker : null;

/** The project file parsed and checked, with its statistics. */
export function readProjectText(text: string, start: StartWorker | null = defaultStart): Promise<ReadProjectText> {
  return projectTextJob({ read: "project", text }, start);
}

/** Only the statistics of a project file's text, for its recent tile. */
export function readProjectStats(text: string, start: StartWorker | null = defaultStart): Promise<ProjectStats | undefined> {
  return projectTextJob({ read: "stats", text }, start);
}

/** A board's text from outside, checked as a project file's board, with the id and name given; null when refused. */
export function readOutsideBoard(text: string, id: string, name: string, start: StartWorker | null = defaultStart): Promise<Board | null> {
  return projectTextJob({ read: "board", text, id, name }, start);
}
