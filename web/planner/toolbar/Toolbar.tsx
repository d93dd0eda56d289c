// The planner's toolbar: navigation menu, File, the board chip, Track, the
// view switch, starter beats, card view, Glance and the panel icons, which
// fold into a compact strip when the window is narrow.

import { memo, useEffect, useMemo, useRef, useState } from "react";
import { vantryOpenDashboard } from "../../platform/desktopBridge";
import { storySlotCount } from "../board/storySlots";
import type { TrackGroup } from "../board/tracks";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { addThread, deleteBoard, renameBoard, reorderBoards, switchBoard } from "../projects/boards";
import { useRecentBoardsMenu } from "../projects/recentBoards";
import type { ProjectControls } from "../projects/useProjectCommands";
import { boardLanes } from "../board/boardLanes";
import type { PageView, PageViewStore } from "../panels/pageView";
import { useSidePanels, type SidePanels } from "../panels/sidePanels";
import { BoardChip } from "./BoardChip";
import { BoardsMenu } from "./BoardsMenu";
import { CardViewButton } from "./CardViewPopover";
import { cardSpread } from "./cardView";
import { FileMenu } from "./FileMenu";
import { keyHint } from "../text/keyHints";
import { Popover } from "./MenuParts";
import { MorePanels } from "./MorePanels";
import { NavigationMenu } from "./NavigationMenu";
import { panelClick, panelFacts } from "./panelClicks";
import { PanelIcon } from "./PanelIcon";
import { fullBarOrder, morePanelsBadge, panelIconFaces, stripIcons, type PanelIconKey } from "../panels/panelIcons";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import { useToolbarFacts, type ToolbarFacts } from "./toolbarFacts";
import { TracksMenu } from "./TracksMenu";
import { trackButtonState, trackButtonTooltips } from "./trackButton";
import { useCompaction } from "./useCompaction";
import { chooseView, selectedView, type ViewChoice } from "./viewModes";
import { ViewSwitch } from "./ViewSwitch";

/** What the toolbar shows of the beat filter, and the filter panel it opens. */
interface ToolbarFilter {
  characterFilterCount: number;
  activeFilterCount: number;
  openFilterPanel: () => void;
}

export interface ToolbarProps {
  store: PlannerStoreHandle;
  view: PageView;
  viewStore: PageViewStore;
  controls: ProjectControls;
  panels: SidePanels;
  filter: ToolbarFilter;
  commands: ToolbarCommands;
  /** Runs the planner action of that id, as the menu runs it. */
  run: (actionId: string) => void;
  onNewProject: () => void;
  /** The manuscript view is mounted by the page. */
  manuscriptAvailable?: boolean;
  /** A sprint is under way; the sprint icon carries a dot. */
  sprintRunning?: boolean;
}

/**
 * The toolbar reads the page state through its facts: given the same
 * properties (the page keeps them stable), a board edit that changes no fact
 * does not draw it again.
 */
export const Toolbar = memo(function Toolbar(props: ToolbarProps) {
  const { store, view, viewStore } = props;
  const facts = useToolbarFacts(store);
  const refs = { bar: useRef<HTMLDivElement>(null), lastControl: useRef<HTMLButtonElement>(null), icons: useRef<HTMLDivElement>(null), more: useRef<HTMLButtonElement>(null) };
  const [stableRefs] = useState(() => refs);
  const compaction = useCompaction(stableRefs);

  const chooseViewMode = (choice: ViewChoice) => {
    const next = chooseView({ chapterView: store.get().chapterView, ...viewStore.get() }, choice);
    viewStore.patch({ manuscriptOpen: next.manuscriptOpen, chapterViewBeforeManuscript: next.chapterViewBeforeManuscript });
    if (next.chapterView !== store.get().chapterView) store.set({ chapterView: next.chapterView });
  };

  return (
    <div ref={stableRefs.bar} data-toolbar data-compact={compaction.toolbarCompact || undefined} className="flex items-start gap-2 rounded-[14px] border border-card-border bg-card-bg/95 px-2 py-1.5 shadow-sm">
      <NavigationMenu />
      <div className="flex flex-1 flex-wrap items-center justify-center gap-x-2 gap-y-1">
        <FileMenuControl {...props} exportable={facts.exportable} />
        <BoardControls {...props} facts={facts} />
        <TrackControls {...props} facts={facts} />
        <ViewSwitch
          selected={selectedView({ chapterView: facts.chapterView, manuscriptOpen: view.manuscriptOpen })}
          chapterCount={facts.chapterCount}
          onChoose={chooseViewMode}
          manuscriptAvailable={props.manuscriptAvailable ?? false}
        />
        <button
          type="button"
          aria-pressed={view.starterBeatsOpen}
          title={view.starterBeatsOpen ? "Hide starter beats bar" : "Show starter beats bar"}
          className="rounded-lg px-2.5 py-1 text-sm hover:bg-highlight"
          onClick={() => props.run("view-starter-beats")}
        >
          Starter Beats
        </button>
        <CardViewButton height={view.cardHeight} spread={cardSpread(view, facts.chapterView)} onChoose={(height, spread) => props.run(`card-${height}-${spread}`)} />
        <button
          type="button"
          aria-pressed={view.glanceOpen}
          title={view.glanceOpen ? "Exit Glance: back to card layout" : "Glance: whole story as slim spine cards"}
          className="rounded-lg px-2.5 py-1 text-sm hover:bg-highlight"
          onClick={() => viewStore.patch({ glanceOpen: !viewStore.get().glanceOpen })}
        >
          Glance
        </button>
        <button
          ref={stableRefs.lastControl}
          type="button"
          aria-pressed={view.waveformOpen}
          aria-label="Waveform"
          data-tour="waveform-toggle"
          title={view.waveformOpen ? "Collapse waveform" : "Expand waveform"}
          className="rounded-lg px-2 py-1 text-sm hover:bg-highlight"
          style={view.waveformOpen ? undefined : { opacity: 0.35 }}
          onClick={() => props.run("view-waveform")}
        >
          <WaveIcon />
        </button>
        <PanelIconBar {...props} facts={facts} compact={compaction.toolbarCompact} stripCount={compaction.toolbarIconCount} iconsRef={stableRefs.icons} moreRef={stableRefs.more} />
      </div>
    </div>
  );
});

/** The File menu with the recent boards, which follow the boards list as it is stored. */
function FileMenuControl({ store, controls, commands, exportable, onNewProject, run }: ToolbarProps & { exportable: boolean }) {
  const recents = useRecentBoardsMenu(undefined, store);
  return (
    <FileMenu
      onNewProject={onNewProject}
      run={run}
      recents={recents}
      onSwitchBoard={(id) => void switchBoard(controls.session, id)}
      exportable={exportable}
      commands={commands}
    />
  );
}

function WaveIcon() {
  return (
    <svg aria-hidden width="18" height="14" viewBox="0 0 18 14" fill="none" stroke="currentColor" strokeWidth="1.6" strokeLinecap="round">
      <path d="M1 7 C 3.5 1, 5.5 1, 7 7 S 10.5 13, 12 7 S 15.5 1, 17 7" />
    </svg>
  );
}

type FactsProps = ToolbarProps & { facts: ToolbarFacts };

function BoardControls({ store, controls, facts }: FactsProps) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  return (
    <div className="relative">
      <BoardChip
        ref={button}
        face={facts.chip}
        startScreen={facts.startScreen}
        onClick={() => (facts.startScreen ? void controls.newProject() : setOpen(!open))}
      />
      <Popover open={open && !facts.startScreen} onClose={() => setOpen(false)} anchor={button} label="Boards" className="absolute top-full left-0 mt-1">
        <OpenBoardsMenu store={store} controls={controls} onClose={() => setOpen(false)} />
      </Popover>
    </div>
  );
}

/** The boards menu while it is open: it alone follows the boards list. */
function OpenBoardsMenu({ store, controls, onClose }: Pick<ToolbarProps, "store" | "controls"> & { onClose: () => void }) {
  const session = controls.session;
  const boards = usePlannerState((s) => s.planners, store);
  const activeId = usePlannerState((s) => s.activeId, store);
  return (
    <BoardsMenu
      boards={boards}
      activeId={activeId}
      onClose={onClose}
      onSwitch={(id) => void switchBoard(session, id)}
      onAdd={() => addThread(session)}
      onRename={(id, text) => renameBoard(session, id, text)}
      onReorder={(dragged, target) => reorderBoards(session, dragged, target)}
      onDelete={(id) => void deleteBoard(session, id)}
    />
  );
}

function TrackControls({ store, commands, controls, facts }: FactsProps) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const mode = trackButtonState({ startScreen: facts.startScreen, chapterView: facts.chapterView, hasTracks: facts.hasTracks });
  // Pressed on the start screen: the project it starts gets its first track once shown.
  const trackWanted = useRef(false);
  const { addTrack } = commands;
  useEffect(() => {
    if (trackWanted.current && !facts.startScreen && facts.loaded && addTrack) {
      trackWanted.current = false;
      addTrack();
    }
  }, [facts.startScreen, facts.loaded, addTrack]);
  if (!addTrack && (mode === "add" || mode === "start-project")) return null;
  const onClick = () => {
    if (mode === "start-project") {
      trackWanted.current = true;
      void controls.newProject();
    } else if (mode === "menu") setOpen(!open);
    else if (mode === "add") addTrack?.();
  };
  return (
    <div className="relative">
      <button
        ref={button}
        type="button"
        data-tour="btn-add-track"
        title={trackButtonTooltips[mode]}
        disabled={mode === "disabled"}
        className={`rounded-lg px-2.5 py-1 text-sm hover:bg-highlight ${mode === "disabled" ? "opacity-40" : ""}`}
        onClick={onClick}
      >
        + Track
      </button>
      <Popover open={open && mode === "menu"} onClose={() => setOpen(false)} anchor={button} label="Tracks" className="absolute top-full left-0 mt-1">
        <OpenTracksMenu store={store} commands={commands} onClose={() => setOpen(false)} />
      </Popover>
    </div>
  );
}

/** The tracks menu while it is open: it alone follows the board's tracks. */
function OpenTracksMenu({ store, commands, onClose }: Pick<ToolbarProps, "store" | "commands"> & { onClose: () => void }) {
  const board = usePlannerState((s) => s.board, store);
  const records = usePlannerState((s) => s.records, store);
  const activeId = usePlannerState((s) => s.activeId, store);
  const collapsedTracks = usePlannerState((s) => s.collapsedTracks, store);
  const trackOrder = usePlannerState((s) => s.trackOrder, store);
  const lanes = useMemo(() => boardLanes({ board, collapsedTracks, trackOrder }), [board, collapsedTracks, trackOrder]);
  const tracks = lanes.lanes.filter((group) => group.title !== null);
  const activate = (track: TrackGroup) => store.set({ activeTrackIdx: lanes.groups.indexOf(track) });
  const sceneCount = (track: TrackGroup) => storySlotCount({ board, records, activeId }, track.slotIndices);
  return <TracksMenu tracks={tracks} sceneCount={sceneCount} onClose={onClose} onAdd={commands.addTrack} onActivate={activate} onReorder={commands.reorderTracks} />;
}

interface PanelIconBarProps extends FactsProps {
  compact: boolean;
  stripCount: number;
  iconsRef: React.RefObject<HTMLDivElement | null>;
  moreRef: React.RefObject<HTMLButtonElement | null>;
}

function PanelIconBar({ facts, panels, filter, commands, compact, stripCount, iconsRef, moreRef, sprintRunning = false }: PanelIconBarProps) {
  const states = useSidePanels(panels);
  const inert = facts.startScreen;
  const faces = panelIconFaces(
    panelFacts(states, {
      ...facts.counts,
      characterFilters: filter.characterFilterCount,
      locationFilterSet: false,
      sprintRunning,
      activeFilters: filter.activeFilterCount,
      templatesOpen: commands.templates?.open ?? false,
    }),
    { probe: keyHint("K") },
  );
  const click = (key: PanelIconKey) =>
    panelClick(key, panels.get(), {
      panels,
      openDashboard: () => void vantryOpenDashboard(),
      openFilterPanel: filter.openFilterPanel,
      toggleTemplateLibrary: commands.templates?.toggle,
    });
  const icon = (key: PanelIconKey) => <PanelIcon key={key} face={faces[key]} inert={inert} onClick={() => click(key)} />;
  if (compact) {
    const shown = stripIcons(stripCount);
    return (
      <div ref={iconsRef} data-tour="panel-icons" data-strip className="flex items-center gap-1">
        {shown.map(icon)}
        <MorePanels faces={faces} shown={new Set(shown)} badge={morePanelsBadge(faces, stripCount)} inert={inert} onClick={click} buttonRef={moreRef} />
      </div>
    );
  }
  return (
    <div ref={iconsRef} data-tour="panel-icons" className="flex items-center gap-1">
      {fullBarOrder.map((key, i) => (key ? icon(key) : <span key={`divider-${i}`} role="separator" className="mx-1 h-7 w-px bg-card-border" />))}
    </div>
  );
}
