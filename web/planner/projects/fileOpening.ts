// Whether a project file (or a large template's board) is being read and
// opened: the page's loading veil stands while it is, from the read on, so
// that a large file shows that it is under way before its install begins.

import { useSyncExternalStore } from "react";
import { createValueStore } from "../store/valueStore";

export const fileOpening = createValueStore(false);

export function useFileOpening(): boolean {
  return useSyncExternalStore(fileOpening.subscribe, fileOpening.get);
}
