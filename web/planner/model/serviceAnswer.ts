// Reading one answer of the service for the palette. The body is read up to
// `maxAnswerBytes` and no further; an answer of more than `workerFrom` bytes
// is parsed and cut down in a worker, so that a huge answer never holds the
// page's thread, and only the bounded list comes back. Where no worker can
// be started, the page reads it itself, bounded all the same.

import type { AnswerRequest } from "./answerWorker";
import { boundedAnswerText, type AnswerKind, type AnswerRecord } from "./answerBounds";

/** The most of one answer that is read; an honest search answer is a few kilobytes. */
export const maxAnswerBytes = 8 * 1024 * 1024;
/** Answers from this size on are read in a worker. */
export const workerFrom = 256 * 1024;

class AnswerTooLarge extends Error {}

/** The body's bytes, refused once they pass `maxAnswerBytes`. */
async function bodyBytes(answer: Response): Promise<Uint8Array> {
  if (!answer.body) return new Uint8Array(await answer.arrayBuffer());
  const reader = answer.body.getReader();
  const parts: Uint8Array[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > maxAnswerBytes) {
      void reader.cancel();
      throw new AnswerTooLarge(`an answer of more than ${maxAnswerBytes} bytes`);
    }
    parts.push(value);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.byteLength;
  }
  return bytes;
}

const startWorker = () => new Worker(new URL("./answerWorker.ts", import.meta.url), { type: "module" });

function readInWorker<K extends AnswerKind>(bytes: Uint8Array, kind: K, limit: number, start: () => Worker): Promise<AnswerRecord<K>[] | null> {
  return new Promise((resolve, reject) => {
    const worker = start();
    const end = () => worker.terminate();
    worker.onmessage = (event: MessageEvent<AnswerRecord<K>[] | null>) => {
      end();
      resolve(event.data);
    };
    worker.onerror = (event) => {
      end();
      reject(new Error(event.message || "the answer's worker failed"));
    };
    const request: AnswerRequest = { bytes: bytes.buffer as ArrayBuffer, kind, limit };
    worker.postMessage(request, [request.bytes]);
  });
}

/**
 * The first `limit` proper records of the answer's `data` list, bounded;
 * rejects when the request failed, the answer is too large or holds no list.
 */
export async function answerList<K extends AnswerKind>(
  answer: Response,
  kind: K,
  limit: number,
  start: (() => Worker) | null = typeof Worker === "function" ? startWorker : null,
): Promise<AnswerRecord<K>[]> {
  if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
  const bytes = await bodyBytes(answer);
  const readHere = () => boundedAnswerText(new TextDecoder().decode(bytes), kind, limit);
  let list: AnswerRecord<K>[] | null;
  if (bytes.byteLength >= workerFrom && start) {
    // The worker is given a copy, so the page still has the bytes should it fail.
    list = await readInWorker(bytes.slice(), kind, limit, start).catch(readHere);
  } else {
    list = readHere();
  }
  if (list === null) throw new Error("no list");
  return list;
}
