// The planner's reports overlay: opened on a report (or on the one last
// chosen). The overlay and its reports are a chunk of their own, loaded when
// they are first opened.

import { lazy, Suspense, useCallback, useState } from "react";
import type { SenseWordCounter } from "../board/senseData";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { WritingRecorder } from "../model/writingRecord";
import { countSenseWords as countSenseWordsInText } from "../writing/senses/senseLexicon";

const ReportsHost = lazy(() => import("./ReportsHost").then((m) => ({ default: m.ReportsHost })));

export function useStoryReports(
  store: PlannerStoreHandle,
  { recorder, countSenseWords = countSenseWordsInText }: { recorder?: WritingRecorder; countSenseWords?: SenseWordCounter } = {},
) {
  const [open, setOpen] = useState(false);
  // None until a report is chosen: the overlay then opens on its first.
  const [view, setView] = useState<string | null>(null);
  const openReports = useCallback((reportId: string | null) => {
    if (reportId !== null) setView(reportId);
    setOpen(true);
  }, []);
  const element = open ? (
    <Suspense fallback={null}>
      <ReportsHost store={store} view={view} onViewChange={setView} onClose={() => setOpen(false)} countSenseWords={countSenseWords} recorder={recorder} />
    </Suspense>
  ) : null;
  return { openReports, element };
}
