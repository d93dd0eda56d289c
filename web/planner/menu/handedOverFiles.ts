// Project files the desktop hands over: the ones the program was started
// with and those of later starts. They are taken in for the whole run, from
// whatever page is shown, and wait until the planner takes them; each is
// handed to the planner once.

import { invoke, isDesktop, onNativeEvent } from "../../platform/native/invoke";

export const newUrlEvent = "deep-link://new-url";
export const deepLinkErrorLabel = "Deep-link file open error:";

/** The file-system path of a handed-over URL: "file://" removed, the rest percent-decoded. */
export function pathFromUrl(url: string): string {
  return decodeURIComponent(url.startsWith("file://") ? url.slice("file://".length) : url);
}

type Taker = (path: string) => void;

interface HandedOver {
  path: string;
  /** One of the files the program was started with, which the shell names again on every asking. */
  atStart: boolean;
}

const pending: HandedOver[] = [];
let taker: Taker | null = null;
let stopListening: (() => void) | null = null;

// Once the planner has taken a start file, a reload of the view must not
// open it again: that would replace the project the writer has worked on since.
const startFilesTakenKey = "qc-start-files-taken";

function hand(file: HandedOver, take: Taker): void {
  if (file.atStart) sessionStorage.setItem(startFilesTakenKey, "1");
  take(file.path);
}

function receive(urls: unknown, atStart: boolean): void {
  if (!Array.isArray(urls) || typeof urls[0] !== "string") return;
  let path: string;
  try {
    path = pathFromUrl(urls[0]);
  } catch (error) {
    console.error(deepLinkErrorLabel, error);
    return;
  }
  if (taker) hand({ path, atStart }, taker);
  else pending.push({ path, atStart });
}

/** Starts taking in handed-over files, once per run; outside the program there are none. */
export function startFileIntake(): void {
  if (stopListening || !isDesktop()) return;
  stopListening = onNativeEvent(newUrlEvent, (urls) => receive(urls, false));
  invoke("plugin:event|listen", { event: newUrlEvent }).catch(() => undefined);
  if (sessionStorage.getItem(startFilesTakenKey) === "1") return;
  invoke<string[] | null>("plugin:deep-link|get_current").then((urls) => receive(urls, true), () => undefined);
}

/** Hands every waiting file, and each later one, to `take` until the function returned is called. */
export function takeHandedOverFiles(take: Taker): () => void {
  taker = take;
  for (const file of pending.splice(0)) hand(file, take);
  return () => {
    if (taker === take) taker = null;
  };
}
