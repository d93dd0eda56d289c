// The planner's reports overlay: opened on a report (or on the one last
// chosen). The overlay and its reports are a chunk of their own, loaded when
// they are first opened, and drawn once it is in: a suspended lazy part would
// hold its content back for a while after it arrives. Their style sheet
// comes with the page, so opening them does not restyle the whole board.

import { useCallback, useRef, useState } from "react";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { WritingRecorder } from "../model/writingRecord";
import { pageSenseCounter } from "./senses/senseCounter";
import "./reportStyles.css";

let loaded: typeof import("./ReportsHost") | null = null;
const loadReports = () => import("./ReportsHost").then((chunk) => (loaded = chunk));

export function useStoryReports(
  store: PlannerStoreHandle,
  { recorder }: { recorder?: WritingRecorder } = {},
) {
  // Each opening is a request of its own, so asking again for a report the writer has since left shows it again.
  const [request, setRequest] = useState<{ view: string | null } | null>(null);
  // None until a report is chosen: the overlay then opens on its first. A
  // choice made in the overlay redraws only the overlay, not the planner.
  const chosen = useRef<string | null>(null);
  const openReports = useCallback((reportId: string | null) => {
    if (reportId !== null) chosen.current = reportId;
    const show = () => setRequest({ view: chosen.current });
    if (loaded) show();
    else void loadReports().then(show);
  }, []);
  const element =
    request && loaded ? (
      <loaded.ReportsHost
        store={store}
        request={request}
        onViewChange={(id) => (chosen.current = id)}
        onClose={() => setRequest(null)}
        senseCounter={pageSenseCounter()}
        recorder={recorder}
      />
    ) : null;
  return { openReports, element };
}
