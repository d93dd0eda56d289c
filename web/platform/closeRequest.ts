// The main window's close request, for the whole run. The shell keeps the
// window open while its page listens for the request, and the event plugin
// keeps one listening flag per event, so one listener stays for the run and
// hands each request on: to the page that guards unsaved work while it is
// shown (the planner), else to the app's own answer.

import { closeRequestedEvent } from "./native/commands";
import { invoke, onNativeEvent } from "./native/invoke";

type Handler = () => void;

let guard: Handler | null = null;
let held = false;

/** Listens for the main window's close requests until the function returned is called; refusals of the shell are ignored. */
export function listenForCloseRequests(whenUnguarded: Handler): () => void {
  const stop = onNativeEvent(closeRequestedEvent, () => (guard ?? whenUnguarded)());
  invoke("plugin:event|listen", { event: closeRequestedEvent }).catch(() => undefined);
  return () => {
    stop();
    invoke("plugin:event|unlisten", { event: closeRequestedEvent }).catch(() => undefined);
  };
}

/** Leaves the request for the next page that guards close requests. */
export function holdCloseRequest(): void {
  held = true;
}

/** Takes the close requests while the page is shown; a held request is handed over at once. */
export function guardCloseRequests(handler: Handler): () => void {
  guard = handler;
  if (held) {
    held = false;
    handler();
  }
  return () => {
    if (guard === handler) guard = null;
  };
}
