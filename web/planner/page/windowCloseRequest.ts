// The main window's close request while the planner page is shown. The shell
// keeps the window open for a page that listens for the request, and the page
// closes it itself once the unsaved-changes guard lets it.

import { closeRequestedEvent } from "../../app/native/commands";
import { invoke, onNativeEvent } from "../../app/native/invoke";

/** Hands every close request to `onRequest` until the function returned is called; refusals of the shell are ignored. */
export function listenForCloseRequest(onRequest: () => void): () => void {
  const stop = onNativeEvent(closeRequestedEvent, onRequest);
  invoke("plugin:event|listen", { event: closeRequestedEvent }).catch(() => undefined);
  return () => {
    stop();
    invoke("plugin:event|unlisten", { event: closeRequestedEvent }).catch(() => undefined);
  };
}
