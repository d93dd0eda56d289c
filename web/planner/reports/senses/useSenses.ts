// A report's view of the sensory words: drawn again when they are in.

import { useSyncExternalStore } from "react";
import type { ReportModel, SenseCounts } from "../reportModel";

export function useSenses(model: ReportModel): SenseCounts | null {
  return useSyncExternalStore(model.watchSenses, () => model.senses);
}

/** Resolves once the model's sensory words are in. */
export function sensesCounted(model: ReportModel): Promise<SenseCounts> {
  return new Promise((resolve) => {
    const stop = model.watchSenses(() => {
      stop();
      resolve(model.senses!);
    });
    if (model.senses) {
      stop();
      resolve(model.senses);
    }
  });
}
