// The dashboard window's page: it asks the planner for its snapshot over the
// broadcast channel, shows the project's tool panels side by side from the
// latest one, and sends every edit back. It holds no project data itself.

import { useEffect, useState, useSyncExternalStore, type ReactNode } from "react";
import { PlantPayoffPanel, StoryKnowledgePanel, StoryQuestionsPanel } from "../planner/arcs/ArcPanels";
import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../planner/records/arcRecords";
import { CharacterEngine } from "../planner/characters/CharacterEngine";
import type { SlotMotivations } from "../planner/characters/characterEngineProps";
import type { EntriesByName } from "../planner/records/characterRecords";
import { LocationEngine } from "../planner/characters/LocationEngine";
import type { LocationProfiles } from "../planner/characters/locationProfiles";
import type { MotivationEntry } from "../planner/records/motivationTypes";
import { WordCountPanel } from "../planner/goals/WordCountPanel";
import type { PanelOpenState } from "../planner/panels/panelIcons";
import { closeDashboardChannel, dashboardChannel, postDashboardMessage } from "../planner/goals/dashboardMessages";
import { createDashboardSession, type DashboardSession } from "./dashboardSession";
import "./dashboard.css";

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
    // The window is dark in both themes: its panels take the dark card colours.
    <div data-page="dashboard" className="dashboard-window dark-card fixed inset-0 flex flex-col bg-[#0D1117] font-sans text-foreground">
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

type PanelKey = "char" | "sq" | "pp" | "kn" | "wordcount";

function Column({ children }: { children: ReactNode }) {
  return (
    <div data-dashboard-column className="min-h-0 shrink-0 overflow-y-auto" style={{ width: panelWidth }}>
      {children}
    </div>
  );
}

function DashboardPanels({ session }: { session: DashboardSession }) {
  const { snapshot, charFilters, locationFilter } = useSyncExternalStore(session.view.subscribe, session.view.get);
  // A panel closed all the same stays closed until the page is loaded again.
  const [closed, setClosed] = useState<ReadonlySet<PanelKey>>(() => new Set());
  const [charState, setCharState] = useState<PanelOpenState>("partial");
  const [locationState, setLocationState] = useState<PanelOpenState>("partial");
  if (!snapshot) return null;
  const close = (key: PanelKey) => () => setClosed((keys) => new Set([...keys, key]));
  // The slots that hold a card, by the main window's own mask, so the spare
  // slot at the end is no scene here either; every slot counts as writing.
  const heldSlots = snapshot.nonNullMask.map((held) => (held ? true : null));
  const stackSlots = snapshot.stackTitles.map((row) => (row ? row.map(() => true) : null));
  const places = { slotTitles: snapshot.slotTitles, stackTitles: snapshot.stackTitles, nonNullMask: snapshot.nonNullMask, allChars: snapshot.allChars, panelWidth };
  const current = <T,>(field: "storyQuestions" | "plantPayoffs" | "knowledgeItems") => () => (session.view.get().snapshot?.[field] ?? []) as unknown as readonly T[];
  return (
    <div data-dashboard-panels className="dashboard-panels flex min-h-0 flex-1 divide-x divide-white/10 overflow-x-auto overflow-y-hidden">
      {charState !== "closed" && (
        <Column>
          <CharacterEngine
            state={charState}
            onStateChange={setCharState}
            allChars={snapshot.allChars}
            charColors={snapshot.charColors}
            onColorChange={session.charColor}
            charProfiles={snapshot.charProfiles as EntriesByName<MotivationEntry>}
            onProfileChange={session.charProfile}
            activeFilters={charFilters}
            onToggleFilter={(name) => session.setCharFilters(charFilters.includes(name) ? charFilters.filter((n) => n !== name) : [...charFilters, name])}
            onClearFilters={() => session.setCharFilters([])}
            slotMotivations={snapshot.slotMotivations as SlotMotivations}
            boardId={snapshot.boardId}
            slotTitles={snapshot.slotTitles}
            stackTitles={snapshot.stackTitles}
            nonNullMask={snapshot.nonNullMask}
            onNavigateToSlot={() => {}}
            onAddChar={session.charAdd}
            panelWidth={panelWidth}
          />
        </Column>
      )}
      {locationState !== "closed" && (
        <Column>
          <LocationEngine
            state={locationState}
            onStateChange={setLocationState}
            allLocations={snapshot.allLocations}
            locationProfiles={snapshot.locationProfiles as LocationProfiles}
            onProfileChange={session.locProfile}
            slotLocations={snapshot.slotLocations}
            boardId={snapshot.boardId}
            slotTitles={snapshot.slotTitles}
            stackTitles={snapshot.stackTitles}
            nonNullMask={snapshot.nonNullMask}
            onNavigateToSlot={() => {}}
            activeFilter={locationFilter}
            onToggleFilter={(name) => session.setLocationFilter(locationFilter === name ? null : name)}
            onAddLocation={session.locAdd}
            panelWidth={panelWidth}
          />
        </Column>
      )}
      {!closed.has("sq") && (
        <Column>
          <StoryQuestionsPanel
            {...places}
            open
            onClose={close("sq")}
            questions={snapshot.storyQuestions as unknown as readonly StoryQuestion[]}
            onChange={(list) => session.arcList("storyQuestions", list as never)}
            currentList={current<StoryQuestion>("storyQuestions")}
          />
        </Column>
      )}
      {!closed.has("pp") && (
        <Column>
          <PlantPayoffPanel
            {...places}
            onClose={close("pp")}
            plantPayoffs={snapshot.plantPayoffs as unknown as readonly PlantPayoff[]}
            onChange={(list) => session.arcList("plantPayoffs", list as never)}
            currentList={current<PlantPayoff>("plantPayoffs")}
          />
        </Column>
      )}
      {!closed.has("kn") && (
        <Column>
          <StoryKnowledgePanel
            {...places}
            open
            onClose={close("kn")}
            items={snapshot.knowledgeItems as unknown as readonly KnowledgeItem[]}
            onChange={(list) => session.arcList("knowledgeItems", list as never)}
            currentList={current<KnowledgeItem>("knowledgeItems")}
          />
        </Column>
      )}
      {!closed.has("wordcount") && (
        <Column>
          <WordCountPanel
            onClose={close("wordcount")}
            slotWordCounts={snapshot.slotWordCounts}
            onSlotWordCountChange={session.slotTarget}
            stackWordCounts={snapshot.stackWordCounts}
            onStackWordCountChange={session.stackTarget}
            displaySlots={heldSlots}
            displayTitles={snapshot.slotTitles}
            displayStackSlots={stackSlots}
            displayStackTitles={snapshot.stackTitles}
            chapterGroups={snapshot.chapterGroups}
            targetWordCount={snapshot.targetWordCount}
            onTargetChange={session.projectTarget}
            slotActualWordCounts={snapshot.slotActualWordCounts}
            stackActualWordCounts={snapshot.stackActualWordCounts}
            slotModes={heldSlots.map(() => "writing")}
            panelWidth={panelWidth}
          />
        </Column>
      )}
    </div>
  );
}
