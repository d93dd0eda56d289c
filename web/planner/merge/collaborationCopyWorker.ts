// Reads one large collaborator's copy off the page's thread: its text comes
// in, the copy read (or the message to show) goes back.

import { readCollaborationCopyHere } from "./collaborationCopyParse";

self.onmessage = (event: MessageEvent<{ text: string }>) => {
  self.postMessage(readCollaborationCopyHere(event.data.text));
};
