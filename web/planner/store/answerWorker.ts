// Reads one large service answer off the page's thread: the bytes come in,
// the bounded records go back (null when the answer holds none).

import { boundedAnswerText, type AnswerShape } from "./answerBounds";

export interface AnswerRequest {
  bytes: ArrayBuffer;
  shape: AnswerShape;
}

self.onmessage = (event: MessageEvent<AnswerRequest>) => {
  const { bytes, shape } = event.data;
  self.postMessage(boundedAnswerText(new TextDecoder().decode(bytes), shape));
};
