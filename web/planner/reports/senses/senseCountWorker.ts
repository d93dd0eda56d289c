// The sense-count worker: counts the sensory words of the report rows off the
// page's thread, answering each message in the order it came.

import { RowSenses } from "./rowSenses";
import type { SenseCountRequest } from "./senseCountProtocol";

const rows = new RowSenses();

self.onmessage = (event: MessageEvent<SenseCountRequest>) => {
  const answer = rows.answer(event.data);
  self.postMessage(answer, { transfer: [answer.counts.buffer] });
};
