// Reading a collaborator's copy off the page's thread when it is large, as a
// project file is read, so the Merge Story dialog keeps showing that it is
// reading and the window keeps answering.

import { readOffThread, type StartWorker } from "../projects/projectFileReader";
import { readCollaborationCopyHere, type CopyReading } from "./collaborationCopyParse";

const startWorker: StartWorker = () => new Worker(new URL("./collaborationCopyWorker.ts", import.meta.url), { type: "module" });

export function readCollaborationCopy(text: string, start: StartWorker | null = typeof Worker === "function" ? startWorker : null): Promise<CopyReading> {
  return readOffThread({ text }, (message) => readCollaborationCopyHere(message.text), start);
}
