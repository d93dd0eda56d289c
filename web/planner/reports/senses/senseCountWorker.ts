// The sense-count worker: counts the sensory words of the texts it is sent
// off the page's thread, answering each message in the order it came.

import { countTexts } from "./rowSenses";
import type { SenseCountAnswer, SenseCountRequest } from "./senseCountProtocol";

self.onmessage = (event: MessageEvent<SenseCountRequest>) => {
  const answer: SenseCountAnswer = { id: event.data.id, counts: countTexts(event.data.texts) };
  self.postMessage(answer, { transfer: [answer.counts.buffer] });
};
