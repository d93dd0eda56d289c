// Reading a project file's text (see projectFileParse). A large text is read in a worker, so
// that the window keeps answering (and the loading veil keeps moving) while
// a file of many megabytes is parsed; only the checked file comes back.
// Where no worker can be started, or it fails, the page reads it itself.

import { readProjectTextHere, type ReadProjectText } from "./projectFileParse";

/** Texts from this many UTF-16 units on are read in a worker. */
export const workerFrom = 512 * 1024;

const startWorker = () => new Worker(new URL("./projectFileWorker.ts", import.meta.url), { type: "module" });

function readInWorker(text: string, start: () => Worker): Promise<ReadProjectText> {
  return new Promise((resolve, reject) => {
    const worker = start();
    worker.onmessage = (event: MessageEvent<ReadProjectText>) => {
      worker.terminate();
      resolve(event.data);
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message || "the project file's worker failed"));
    };
    worker.postMessage(text);
  });
}

/** Reads the text, off the page's thread when it is large. */
export async function readProjectText(
  text: string,
  start: (() => Worker) | null = typeof Worker === "function" ? startWorker : null,
): Promise<ReadProjectText> {
  if (text.length < workerFrom || !start) return readProjectTextHere(text);
  return readInWorker(text, start).catch((error: unknown) => {
    console.warn("Reading the project file on the page:", error);
    return readProjectTextHere(text);
  });
}
