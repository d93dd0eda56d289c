// The page at /planner: it holds the open project (in the planner store),
// starts the autosave, board upkeep, undo and revision history while it is
// mounted, decides between the start screen and the board on mount, takes the
// window's close request, and lays out the planner's regions.

import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { guardCloseRequests } from "../../platform/closeRequest";
import { boardOperations, type BoardOperations } from "../board/boardOperations";
import { startBoardUpkeep } from "../board/boardUpkeep";
import { startArcActivity } from "../store/arcActivity";
import { BeatWriterContext } from "../store/beatWriterContext";
import { startPersistence } from "../store/persistence";
import { plannerStore, type PlannerState, type PlannerStoreHandle } from "../store/plannerStore";
import { useQuotaToast } from "./quotaToast";
import { mountPlanner, startPlannerMount } from "../store/reload";
import { usePlannerState } from "../store/usePlannerState";
import { createWritingRecorder } from "../records/writingRecord";
import { createSidePanels } from "../panels/sidePanels";
import { castCommands } from "./castCommands";
import { SidePanelHost } from "../panels/SidePanelHost";
import { sidePanelMounts } from "./sidePanelMounts";
import { useCharacterFilters } from "../characters/characterFilters";
import { useLocationFilter } from "../characters/locationFilter";
import { useQuickAdd } from "../menu/useQuickAdd";
import { useGuidedTour } from "../tour/useGuidedTour";
import { useShortcutsEditor } from "../tools/useShortcutsEditor";
import { ProbeSearchHost } from "../tools/ProbeSearchHost";
import { ArcsOverviewHost } from "../arcs/ArcsOverviewHost";
import { CardNotesContext } from "../store/cardNotes";
import { useStickyNotes } from "../tools/useStickyNotes";
import { useSavedStates } from "../tools/useSavedStates";
import { useStoryReports } from "../reports/useStoryReports";
import { CardDetailHost } from "../../library/cards/CardDetailHost";
import { useCompileManuscript } from "../export/useCompileManuscript";
import { useExports } from "../export/useExports";
import { useStoryBible } from "../export/useStoryBible";
import { switchBoard } from "../projects/boards";
import { restoreDocument } from "../projects/documentStorage";
import { projectDocument, useProjectDocument } from "../projects/projectDocument";
import type { ProjectSession } from "../projects/projectSession";
import { useRecentFiles } from "../projects/recentFiles";
import { UnsavedChangesDialogHost } from "../projects/UnsavedChangesDialog";
import { FileChangedDialogHost } from "../projects/FileChangedDialog";
import { useProjectCommands } from "../projects/useProjectCommands";
import { useNewProjectDialog } from "../templates/useNewProjectDialog";
import { useTemplateLibrary } from "../templates/useTemplateLibrary";
import { useImports } from "../import/useImports";
import { useCollaboration } from "../merge/useCollaboration";
import { usePlannerMenu } from "../menu/usePlannerMenu";
import { usePlannerDashboardChannel } from "../goals/plannerDashboardChannel";
import { PlannerWordCount } from "../goals/PlannerWordCount";
import { SprintBarPlace, SprintWaveOverlay } from "../goals/SprintPlaces";
import { useSprintTimer } from "../goals/useSprintTimer";
import { cardViewCommands } from "../toolbar/cardViewCommands";
import { Toolbar } from "../toolbar/Toolbar";
import { chooseView } from "../toolbar/viewModes";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import { useBeatWriterHost } from "./BeatWriterHost";
import { boardDragOf, type BoardDragControls } from "../develop/slots/boardDrag";
import { useCardDialogs } from "./cardDialogs";
import { useTrackDialogs } from "./trackDialogs";
import { openProject, useFilePickers } from "./filePickers";
import { useBeatFilter } from "../filter/useBeatFilter";
import { createHeaderScroll, PageWaveform } from "../wave/WaveformBlock";
import { TechniquePalette } from "../palette/TechniquePalette";
import type { PaletteTab } from "../panels/paletteTab";
import type { TrackCommands } from "../develop/DevelopBoard";
import { BoardBody, ManuscriptPlace, StarterBeatsPlace } from "./pageRegions";
import { FileBadge } from "./FileBadge";
import { createGoToSlot, revealNewCard } from "./goToSlot";
import { LoadingOverlay } from "./LoadingOverlay";
import { useFileOpening } from "../projects/fileOpening";
import { createPageView, usePageView, withStackExpanded, type PageViewStore } from "../panels/pageView";
import { useStackPopup } from "./StackPopupHost";
import { StartScreen } from "./StartScreen";
import { StorageFullNotice } from "./StorageFullNotice";
import { RecoveryNotice } from "./RecoveryNotice";
import { addMarkerAtEnd } from "../develop/slots/storyMarkerEdits";
import { useWindowTitle } from "./windowTitle";
import { startUndo } from "./undoKey";

export interface PlannerPageProps {
  store?: PlannerStoreHandle;
  trackCommands?: TrackCommands;
  toolbarCommands?: ToolbarCommands;
  /** Stands in for the technique palette below the board; its cards start their drags through the page's drag. */
  palette?: (drag: BoardDragControls) => ReactNode;
}

// The page follows only what decides its layout; each region follows the parts it draws.
const startScreenOf = (state: PlannerState) => state.startScreen;
const loadedOf = (state: PlannerState) => state.loaded;
const loadingOf = (state: PlannerState) => state.loading;
const chapterViewOf = (state: PlannerState) => state.chapterView;
const noCommands = {};

export function PlannerPage({
  store = plannerStore,
  trackCommands,
  toolbarCommands = noCommands,
  palette,
}: PlannerPageProps) {
  // The project's reads start before the page's first render, which is long, rather than after it.
  useState(() => startPlannerMount(store));
  const [recorder] = useState(() =>
    createWritingRecorder({
      project: () => ({ key: store.get().projectKey, path: projectDocument.get().path }),
      // The beat writer keeps a session while it is open on a beat; that work is the session's.
      isSessionLive: () => store.get().beatWriterRequest !== null,
    }),
  );
  const [panels] = useState(createSidePanels);
  const controls = useProjectCommands({ store, recorder, page: { closeFileMenu: () => {}, closeProjectPanels: panels.closeProjectPanels } });
  const document = useProjectDocument(controls.session.document);
  const recent = useRecentFiles(controls.session.recentFiles);
  const startScreen = usePlannerState(startScreenOf, store);
  const loaded = usePlannerState(loadedOf, store);
  const loading = usePlannerState(loadingOf, store);
  const opening = useFileOpening();
  const chapterView = usePlannerState(chapterViewOf, store);
  const [viewStore] = useState(() => createPageView());
  const view = usePageView(viewStore);
  const drag = boardDragOf(store, viewStore);
  useEffect(() => drag.listen(), [drag]);
  const beatFilter = useBeatFilter(store, view);
  const [cast] = useState(() => castCommands(store, beatFilter.setState));
  const characterFilters = useCharacterFilters(beatFilter);
  const locationFilter = useLocationFilter(beatFilter);
  const [headerScroll] = useState(createHeaderScroll);
  const sprint = useSprintTimer(store, panels);
  usePlannerDashboardChannel(store, beatFilter.state);
  const [cardView] = useState(() => cardViewCommands(store, viewStore));
  const pointerSlot = useRef<number | null>(null);
  const [setPointerSlot] = useState(() => (slot: number | null) => {
    pointerSlot.current = slot;
  });
  const [operations] = useState(() =>
    boardOperations(store, {
      pointerSlot: () => pointerSlot.current,
      expandStack: (k) => viewStore.patch({ expandedStacks: withStackExpanded(viewStore.get().expandedStacks, k, true) }),
    }),
  );
  const quota = useQuotaToast();
  useWindowTitle(document.name);
  // A request is answered once the mount has shown the project it asks about.
  const [mountDone] = useState(createMountSignal);
  useEffect(() => guardCloseRequests(() => void mountDone.promise.then(controls.closeWindow)), [controls, mountDone]);
  const savedStates = useSavedStates(store);
  usePlannerLifecycle(controls.session, operations, viewStore, recorder, mountDone.resolve);

  const beatWriter = useBeatWriterHost(store, recorder, sprint);
  const cardDialogs = useCardDialogs(store);
  const trackDialogs = useTrackDialogs(store);
  const stackPopup = useStackPopup(store, operations, drag, () => viewStore.patch({ highlightedSlot: null }));
  const boardCommands = useMemo(
    () => ({ ...trackDialogs.commands, openStackPopup: stackPopup.open, syncHeaderScroll: headerScroll.set, ...trackCommands }),
    [trackDialogs.commands, stackPopup.open, headerScroll, trackCommands],
  );
  const filePickers = useFilePickers();
  const [goToSlot] = useState(() =>
    createGoToSlot({ store, switchBoard: (id) => switchBoard(controls.session, id), openStackPopup: stackPopup.open, highlightSlot: (slot) => viewStore.patch({ highlightedSlot: slot }) }),
  );

  const newProjectDialog = useNewProjectDialog(controls);
  const newProject = newProjectDialog.open;
  const pickFile = filePickers.pick;
  const open = useCallback(() => void openProject(controls, pickFile), [controls, pickFile]);
  const quickAdd = useQuickAdd(store, panels);
  const shortcutsEditor = useShortcutsEditor();
  const stickyNotes = useStickyNotes(store, panels, drag);
  const templateLibrary = useTemplateLibrary(store, controls.session.alert);
  const [choosePaletteTab] = useState(() => (paletteTab: PaletteTab) => viewStore.patch({ paletteTab }));
  const tour = useGuidedTour(controls, store, viewStore, { panels, closeTemplateLibrary: templateLibrary.close });
  const reports = useStoryReports(store, { recorder });
  const storyBible = useStoryBible(store);
  const compile = useCompileManuscript(store);
  const exports = useExports(store, { openStoryBible: storyBible.open, openCompile: compile.open });
  const imports = useImports(controls);
  const collaboration = useCollaboration(controls);
  // The toolbar is drawn again only when what it is given changes: these stay the same across board edits.
  const toolbar = useMemo(
    () => ({ ...boardCommands, ...tour.commands, ...templateLibrary.commands, ...savedStates.commands, openExport: exports.openExport, ...imports.commands, ...collaboration.commands, ...toolbarCommands }),
    [boardCommands, tour.commands, templateLibrary.commands, savedStates.commands, exports.openExport, imports.commands, collaboration.commands, toolbarCommands],
  );
  const runAction = usePlannerMenu({ store, controls, viewStore, panels, cardView, operations, open, toolbar, commands: { openBeatFilter: beatFilter.actions.openFilterPanel, openShortcutsEditor: shortcutsEditor.open, openQuickAdd: quickAdd.open, toggleNotesPanel: stickyNotes.actions.toggleNotesPanel, openReports: reports.openReports, openStoryBible: storyBible.open } });

  // Closing the manuscript gives back the Chapters flag it found when it opened.
  const closeManuscript = () => {
    const next = chooseView({ chapterView: store.get().chapterView, ...viewStore.get() }, "close-manuscript");
    viewStore.patch({ manuscriptOpen: next.manuscriptOpen });
    if (next.chapterView !== store.get().chapterView) store.set({ chapterView: next.chapterView });
  };

  const projectShown = !startScreen && loaded;
  const waveShown = view.waveformOpen && projectShown && !chapterView && !view.glanceOpen;
  let body: ReactNode;
  if (startScreen) {
    body = (
      <StartScreen
        recent={recent}
        onNewProject={newProject}
        onOpen={open}
        onOpenRecent={(file) => void controls.openRecentFile(file)}
        onRemoveRecent={(path) => controls.session.recentFiles.removeRecentFile(path)}
      />
    );
  } else if (!loaded || view.manuscriptOpen) {
    // The manuscript covers the whole window; the board under it is not drawn.
    body = null;
  } else {
    body = (
      <BoardBody
        store={store}
        operations={operations}
        view={view}
        viewStore={viewStore}
        beatFilter={beatFilter}
        commands={boardCommands}
        requests={cardDialogs.requests}
        openStackPopup={stackPopup.open}
        onPointerSlot={setPointerSlot}
      />
    );
  }

  return (
    <BeatWriterContext.Provider value={beatWriter.context}>
      <main data-page="planner" className="flex items-stretch font-sans" style={{ minHeight: "var(--app-min-height, 100vh)" }}>
        {filePickers.element}
        <UnsavedChangesDialogHost guard={controls.guard} />
        <FileChangedDialogHost question={controls.session.fileChanged} />
        <div className="min-w-0 flex-1">
          <header data-page-header className="sticky top-0 z-40">
            <SprintBarPlace sprint={sprint} waveformOpen={waveShown} />
            <FileBadge fileName={document.name} collaborator={document.collaborator?.name} />
            {waveShown && (
              <div className="relative">
                <PageWaveform store={store} scroll={headerScroll} />
                <SprintWaveOverlay sprint={sprint} />
              </div>
            )}
            <div className="px-3 pt-2">
              <Toolbar
                store={store}
                view={view}
                viewStore={viewStore}
                controls={controls}
                panels={panels}
                filter={beatFilter.counts}
                commands={toolbar}
                run={runAction}
                onNewProject={newProject}
                sprintRunning={sprint.ctx.phase !== "idle"}
                manuscriptAvailable
              />
            </div>
          </header>
          {cardDialogs.element}
          {trackDialogs.element}
          {view.starterBeatsOpen && !templateLibrary.library && projectShown && (
            <StarterBeatsPlace
              store={store}
              onAddCard={(card) => {
                if (drag.takeClickAfterDrag()) return;
                const slot = operations.addCardToActiveTrack(card);
                if (slot !== null) void revealNewCard(slot);
              }}
              onCardDragStart={(card, event) => drag.startFavouriteDrag(event, card)}
              onAddMarker={() => addMarkerAtEnd(store, viewStore)}
              onMarkerDragStart={(event) => drag.startMarkerDrag(event, null)}
            />
          )}
          {projectShown && templateLibrary.library}
          <CardNotesContext.Provider value={stickyNotes.cardNotes}>{body}</CardNotesContext.Provider>
          {projectShown && !templateLibrary.library && (palette?.(drag) ?? (
            <TechniquePalette store={store} drag={drag} operations={operations} chooseTemplate={templateLibrary.chooseTemplate} tab={view.paletteTab} onTabChange={choosePaletteTab} />
          ))}
        </div>
        {projectShown && (
          <SidePanelHost
            mounts={sidePanelMounts}
            store={store}
            operations={operations}
            panels={panels}
            goToSlot={(id, slot) => void goToSlot(id, slot)}
            cast={cast}
            characterFilters={characterFilters}
            locationFilter={locationFilter}
            notes={stickyNotes.actions}
          />
        )}
        <PlannerWordCount store={store} panels={panels} />
      </main>
      {view.manuscriptOpen && projectShown && <ManuscriptPlace store={store} beatFilter={beatFilter} sprint={sprint} onClose={closeManuscript} onCompile={compile.open} />}
      {projectShown && <ProbeSearchHost store={store} panels={panels} goToSlot={(id, slot) => void goToSlot(id, slot)} />}
      {projectShown && <ArcsOverviewHost store={store} panels={panels} />}
      {projectShown && stickyNotes.element}
      {projectShown && savedStates.element}
      <CardNotesContext.Provider value={stickyNotes.cardNotes}>{stackPopup.element}</CardNotesContext.Provider>
      {quickAdd.element}
      {newProjectDialog.element}
      {projectShown && templateLibrary.dialog}
      {shortcutsEditor.element}
      {tour.element}
      {beatWriter.element}
      {reports.element}
      {exports.element}
      {storyBible.element}
      {compile.element}
      <CardDetailHost />
      {imports.element}
      {collaboration.element}
      {beatFilter.element}
      <LoadingOverlay visible={loading || opening} scrivener={imports.veil} />
      <StorageFullNotice toast={quota} />
      <RecoveryNotice />
    </BeatWriterContext.Provider>
  );
}

/**
 * What runs while the page is mounted: autosave, board upkeep (with the
 * spare-slot rule held back during a drag) and undo; and the mount itself,
 * which shows the start screen or reloads the project.
 */
function createMountSignal() {
  let resolve!: () => void;
  const promise = new Promise<void>((r) => (resolve = r));
  return { promise, resolve };
}

function usePlannerLifecycle(
  session: ProjectSession,
  operations: BoardOperations,
  viewStore: PageViewStore,
  recorder: ReturnType<typeof createWritingRecorder>,
  onMounted: () => void,
): void {
  // Development builds run effects twice on mount; the mount decision is made once.
  const mounted = useRef(false);
  useEffect(() => {
    const { store } = session;
    const stops = [
      startPersistence(store, { onBoardChange: recorder.countBoardChange }),
      startArcActivity(store, recorder),
      startBoardUpkeep(store, {
        spareSlots: {
          dragging: () => viewStore.get().drag !== null,
          apply: (fix) => operations.insertSlots(fix.insertAt),
        },
      }),
      startUndo(store),
    ];
    if (!mounted.current) {
      mounted.current = true;
      void mountPlanner(store, {
        restoreDocument: (projectKey) => restoreDocument(session, projectKey),
        restoreWritingRecord: recorder.restoreWritingRecord,
      }).finally(onMounted);
    }
    return () => {
      for (const stop of stops) stop();
    };
  }, [session, operations, viewStore, recorder, onMounted]);
}
