// The dashboard window's page: it asks the planner for its snapshot over the
// broadcast channel, shows the project's tool panels side by side from the
// latest one, and sends every edit back. It holds no project data itself.

import { useEffect, useState, useSyncExternalStore } from "react";
import { WordCountPanel } from "../planner/goals/WordCountPanel";
import { closeDashboardChannel, dashboardChannel, postDashboardMessage } from "../planner/goals/dashboardMessages";
import { createDashboardSession, type DashboardSession } from "./dashboardSession";

const panelWidth = 300;

export function DashboardPage() {
  const [session] = useState(createDashboardSession);
  const view = useSyncExternalStore(session.view.subscribe, session.view.get);

  useEffect(() => {
    document.documentElement.setAttribute("data-dashboard", "true");
    const channel = dashboardChannel();
    const listener = (event: MessageEvent<unknown>) => session.receive(event.data);
    channel?.addEventListener("message", listener);
    postDashboardMessage({ type: "request-state" });
    return () => {
      document.documentElement.removeAttribute("data-dashboard");
      channel?.removeEventListener("message", listener);
      closeDashboardChannel();
    };
  }, [session]);

  return (
    <div data-page="dashboard" className="dashboard-window fixed inset-0 flex flex-col bg-[#0D1117] font-sans text-slate-200">
      <div className="flex h-11 shrink-0 items-center justify-between border-b border-white/10 px-4">
        <span className="text-sm font-semibold">Quillarc Dashboard</span>
        <span data-dashboard-status className="flex items-center gap-2 text-xs">
          <span className="inline-block rounded-full" style={{ width: 7, height: 7, background: view.connected ? "#22c55e" : "#64748b" }} />
          {view.connected ? "Connected" : "Waiting for main window…"}
        </span>
      </div>
      {view.snapshot ? (
        <DashboardPanels session={session} />
      ) : (
        <div data-dashboard-empty className="flex flex-1 flex-col items-center justify-center gap-2 text-sm text-slate-400">
          <div className="text-3xl">⬛</div>
          <div>Open this dashboard from the Plotvane planner to connect.</div>
          <div>
            Click the <b>Dash</b> button in the planner toolbar.
          </div>
        </div>
      )}
    </div>
  );
}

function DashboardPanels({ session }: { session: DashboardSession }) {
  const { snapshot } = useSyncExternalStore(session.view.subscribe, session.view.get);
  const [wordCountOpen, setWordCountOpen] = useState(true);
  if (!snapshot) return null;
  const length = snapshot.slotTitles.length;
  // Every slot and stacked card counts as holding a card, and every slot as writing.
  const allSlots = Array.from({ length }, () => true);
  const stackSlots = snapshot.stackTitles.map((row) => (row ? row.map(() => true) : null));
  return (
    <div className="flex min-h-0 flex-1 divide-x divide-white/10 overflow-x-auto">
      {wordCountOpen && (
        <div className="shrink-0" style={{ width: panelWidth }}>
          <WordCountPanel
            onClose={() => setWordCountOpen(false)}
            slotWordCounts={snapshot.slotWordCounts}
            onSlotWordCountChange={session.slotTarget}
            stackWordCounts={snapshot.stackWordCounts}
            onStackWordCountChange={session.stackTarget}
            displaySlots={allSlots}
            displayTitles={snapshot.slotTitles}
            displayStackSlots={stackSlots}
            displayStackTitles={snapshot.stackTitles}
            chapterGroups={snapshot.chapterGroups}
            targetWordCount={snapshot.targetWordCount}
            onTargetChange={session.projectTarget}
            slotActualWordCounts={snapshot.slotActualWordCounts}
            stackActualWordCounts={snapshot.stackActualWordCounts}
            slotModes={allSlots.map(() => "writing")}
            panelWidth={panelWidth}
          />
        </div>
      )}
    </div>
  );
}
