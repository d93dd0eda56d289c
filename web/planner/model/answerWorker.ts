// Reads one large service answer off the page's thread: the bytes come in,
// the bounded list goes back (null when the answer holds none).

import { boundedAnswerText, type AnswerKind } from "./answerBounds";

export interface AnswerRequest {
  bytes: ArrayBuffer;
  kind: AnswerKind;
  limit: number;
}

self.onmessage = (event: MessageEvent<AnswerRequest>) => {
  const { bytes, kind, limit } = event.data;
  self.postMessage(boundedAnswerText(new TextDecoder().decode(bytes), kind, limit));
};
