// Text still held by an open editor (the beat writer's prose, a card field in
// its typing pause) is handed to the page state before anything saves the
// project or replaces it, so a save never misses what was just typed.

import { flushPendingCardEdits } from "./pendingCardEdits";
import { flushBeatWriter } from "./beatWriterFlush";

export function flushEditors(): void {
  flushBeatWriter();
  flushPendingCardEdits();
}
