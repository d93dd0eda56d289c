// The planner's reports overlay: opened on a report (or on the one last
// chosen). The overlay and its reports are a chunk of their own, loaded when
// they are first opened, and drawn once it is in: a suspended lazy part would
// hold its content back for a while after it arrives. Their style sheet
// comes with the page, so opening them does not restyle the whole board, and
// their open state is their own, so opening them does not redraw the planner.

import { memo, useCallback, useEffect, useRef, useState, useSyncExternalStore, type RefObject } from "react";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import type { WritingRecorder } from "../records/writingRecord";
import { pageSenseCounter } from "./senses/senseCounter";
import { countSensesAhead } from "./senses/senseProse";
import "./reportStyles.css";

let loaded: typeof import("./ReportsHost") | null = null;
const loadReports = () => import("./ReportsHost").then((chunk) => (loaded = chunk));

/** Each opening is a request of its own, so asking again for a report the writer has since left shows it again. */
type Request = { view: string | null } | null;

/** The open request, held outside the planner page so that opening and closing the reports redraws only them. */
function requestChannel() {
  let request: Request = null;
  const listeners = new Set<() => void>();
  return {
    get: () => request,
    set(next: Request) {
      request = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}
type RequestChannel = ReturnType<typeof requestChannel>;

const ReportsSlot = memo(function ReportsSlot({
  channel,
  chosen,
  store,
  recorder,
}: {
  channel: RequestChannel;
  chosen: RefObject<string | null>;
  store: PlannerStoreHandle;
  recorder?: WritingRecorder;
}) {
  const request = useSyncExternalStore(channel.subscribe, channel.get);
  if (!request || !loaded) return null;
  return (
    <loaded.ReportsHost
      store={store}
      request={request}
      onViewChange={(id) => (chosen.current = id)}
      onClose={() => channel.set(null)}
      senseCounter={pageSenseCounter()}
      recorder={recorder}
    />
  );
});

export function useStoryReports(
  store: PlannerStoreHandle,
  { recorder }: { recorder?: WritingRecorder } = {},
) {
  const [channel] = useState(requestChannel);
  // None until a report is chosen: the overlay then opens on its first. A
  // choice made in the overlay redraws only the overlay, not the planner.
  const chosen = useRef<string | null>(null);
  useSensesCountedAhead(store);
  const openReports = useCallback(
    (reportId: string | null) => {
      if (reportId !== null) chosen.current = reportId;
      const show = () => channel.set({ view: chosen.current });
      if (loaded) show();
      else void loadReports().then(show);
    },
    [channel],
  );
  const element = <ReportsSlot channel={channel} chosen={chosen} store={store} recorder={recorder} />;
  return { openReports, element };
}

/** How long the board stays unchanged before its prose is handed to the sense counter. */
const settleMs = 500;

/**
 * Feeds the sense-count worker each board state the writer settles on: it
 * counts only the rows whose prose changed, off the page's thread, and the
 * reports opened on that board find their sensory words counted.
 */
function useSensesCountedAhead(store: PlannerStoreHandle) {
  useEffect(() => {
    let timer = 0;
    let fed: PlannerState["board"] | null = null;
    const feed = () => {
      const { board, planners, activeId } = store.get();
      if (board === fed) return;
      fed = board;
      countSensesAhead(board, planners.find((planner) => planner.id === activeId)?.guideCurve, pageSenseCounter());
    };
    const settle = () => {
      clearTimeout(timer);
      timer = window.setTimeout(feed, settleMs);
    };
    settle();
    const stop = store.subscribe(settle);
    return () => {
      stop();
      clearTimeout(timer);
    };
  }, [store]);
}
