// Switching a card between writing and research. Every control that changes
// the mode (stage pill, footer switch, "Add back") goes through here, so a
// card switched to research always loses its stage.

import { stageForMode, type CardMode } from "../records/codecs/writingStages";

export function switchCardMode(
  mode: CardMode,
  stage: string | null | undefined,
  setMode: ((mode: CardMode) => void) | undefined,
  setStage: ((stage: string | null) => void) | undefined,
): void {
  setMode?.(mode);
  const current = stage ?? null;
  const next = stageForMode(mode, current);
  if (next !== current) setStage?.(next);
}
