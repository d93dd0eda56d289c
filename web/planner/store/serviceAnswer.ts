// Reading one answer of the service that lists card records: the palette's
// searches and the card look-ups. The body is read up to `maxAnswerBytes`
// and no further; an answer of more than `workerFrom` bytes is parsed and
// cut down in a worker, so that a huge answer never holds the page's thread,
// and only the bounded records come back. Where no worker can be started,
// the page reads it itself, bounded all the same.

import type { AnswerRequest } from "./answerWorker";
import { boundedAnswerText, type AnswerRecord, type AnswerShape } from "./answerBounds";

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

function readInWorker(bytes: Uint8Array, shape: AnswerShape, start: () => Worker): Promise<AnswerRecord[] | null> {
  return new Promise((resolve, reject) => {
    const worker = start();
    const end = () => worker.terminate();
    worker.onmessage = (event: MessageEvent<AnswerRecord[] | null>) => {
      end();
      resolve(event.data);
    };
    worker.onerror = (event) => {
      end();
      reject(new Error(event.message || "the answer's worker failed"));
    };
    const request: AnswerRequest = { bytes: bytes.buffer as ArrayBuffer, shape };
    worker.postMessage(request, [request.bytes]);
  });
}

type StartWorker = (() => Worker) | null;
const defaultStart: StartWorker = typeof Worker === "function" ? startWorker : null;

async function readAnswer(answer: Response, shape: AnswerShape, start: StartWorker): Promise<AnswerRecord[] | null> {
  if (!answer.ok) throw new Error(`HTTP ${answer.status}`);
  const bytes = await bodyBytes(answer);
  const readHere = () => boundedAnswerText(new TextDecoder().decode(bytes), shape);
  // The worker is given a copy, so the page still has the bytes should it fail.
  return bytes.byteLength >= workerFrom && start ? readInWorker(bytes.slice(), shape, start).catch(readHere) : readHere();
}

/**
 * The first `limit` records of the answer's `data` list, bounded; rejects
 * when the request failed, the answer is too large or holds no list.
 */
export async function answerRecords(answer: Response, limit: number, start = defaultStart): Promise<AnswerRecord[]> {
  return listed(answer, { list: limit }, start);
}

/** The records of the ids given from the answer's `data` list, bounded, no more than there are ids; rejects as `answerRecords` does. */
export async function answerRecordsOf(answer: Response, ids: readonly number[], start = defaultStart): Promise<AnswerRecord[]> {
  return listed(answer, { list: new Set(ids).size, ids }, start);
}

async function listed(answer: Response, shape: AnswerShape, start: StartWorker): Promise<AnswerRecord[]> {
  const records = await readAnswer(answer, shape, start);
  if (records === null) throw new Error("data is not a list");
  return records;
}

/** The answer's one record (its `data`), bounded; rejects as `answerRecords` does, or when it holds no record. */
export async function answerRecord(answer: Response, start = defaultStart): Promise<AnswerRecord> {
  const records = await readAnswer(answer, { one: true }, start);
  if (records === null) throw new Error("data is not a record");
  return records[0];
}
