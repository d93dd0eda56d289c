// Reads one large project text off the page's thread: a reading of it comes
// in, what that reading gives goes back.

import { runProjectTextJob, type ProjectTextJob } from "./projectFileParse";

self.onmessage = (event: MessageEvent<ProjectTextJob>) => {
  self.postMessage(runProjectTextJob(event.data));
};
