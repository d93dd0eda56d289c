// Reads one large project file's text off the page's thread: the text comes
// in, the checked file and its statistics go back.

import { readProjectTextHere } from "./projectFileParse";

self.onmessage = (event: MessageEvent<string>) => {
  self.postMessage(readProjectTextHere(event.data));
};
