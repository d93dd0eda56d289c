// The page callback through which scene cards, stack cards and the stack
// popup open the beat writer on a slot or a stacked card.

import { createContext, useContext } from "react";
import type { BeatWriterTarget } from "./plannerStore";

export interface BeatWriterContextValue {
  openBeatWriter: (request: BeatWriterTarget) => void;
}

export const BeatWriterContext = createContext<BeatWriterContextValue>({ openBeatWriter: () => {} });

export function useBeatWriter(): BeatWriterContextValue {
  return useContext(BeatWriterContext);
}
