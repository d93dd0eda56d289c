// What the planner page mounts for the program's menu and window: the menu
// events, the page's own keys, the state the shell shows (planner items,
// card-view check item, minimum width), the document language and the
// project files handed over by the desktop.

import { useEffect, useRef, useState } from "react";
import { isDesktop } from "../../platform/native/invoke";
import { useTheme } from "../../platform/theme";
import type { BoardOperations } from "../board/boardOperations";
import { projectOperations } from "../board/projectOperations";
import {
  actionById,
  boardActions,
  restoreLanguage,
  runAction,
  type ActionTargets,
  type PageCommands,
} from "../commands/plannerActions";
import { createHeldPresses, projectPhase } from "../commands/heldPresses";
import { fileOpening } from "../projects/fileOpening";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { SidePanels } from "../panels/sidePanels";
import { flushEditors } from "../store/flushEditors";
import type { ProjectControls } from "../projects/useProjectCommands";
import type { CardViewCommands } from "../toolbar/cardViewCommands";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import type { PageViewStore } from "../panels/pageView";
import { startFileIntake, takeHandedOverFiles } from "./handedOverFiles";
import { listenForMenuEvents, menuEventHandlers } from "./menuEventHandlers";
import { listenForPageShortcuts } from "./pageShortcuts";
import { startShellViewState } from "./shellViewState";
import { useSignOut } from "./useSignOut";

export interface PlannerMenuParts {
  store: PlannerStoreHandle;
  controls: ProjectControls;
  viewStore: PageViewStore;
  panels: SidePanels;
  cardView: CardViewCommands;
  operations: BoardOperations;
  /** File › Open as the page offers it. */
  open(): void;
  /** The toolbar's commands, the track commands among them. */
  toolbar: ToolbarCommands;
  commands?: PageCommands;
}

/** Runs the planner action of that id on the page as it is now. */
export type RunPlannerAction = (actionId: string) => void;

/** Mounts the menu events and the page's keys; answers how the page's own controls run an action. */
export function usePlannerMenu(parts: PlannerMenuParts): RunPlannerAction {
  const { toggleTheme } = useTheme();
  const signOut = useSignOut();
  const latest = useRef({ parts, toggleTheme, signOut });
  latest.current = { parts, toggleTheme, signOut };

  const [held] = useState(() => createHeldPresses<ActionTargets>());
  const [targets] = useState(() => {
    const { store, operations } = parts;
    const board = boardActions(operations, projectOperations(store), () => latest.current.parts.toolbar);
    return (): ActionTargets => {
      const { parts: p, toggleTheme: theme, signOut: endSession } = latest.current;
      const state = p.store.get();
      return {
        project: projectPhase(state, fileOpening.get()),
        holdUntilOpen: held.hold,
        chapterView: state.chapterView,
        files: p.controls,
        open: p.open,
        flushEditors,
        toggleTheme: theme,
        board,
        toolbar: p.toolbar,
        cardView: p.cardView,
        view: p.viewStore,
        panels: p.panels,
        commands: { signOut: endSession, ...p.commands },
      };
    };
  });
  const [run] = useState(() => (actionId: string) => runAction(actionById(actionId), targets()));

  useEffect(() => {
    const { store, controls, viewStore, panels } = latest.current.parts;
    const handlers = menuEventHandlers(targets);
    restoreLanguage();
    startFileIntake();
    // Runs on every store change: the phase alone is worked out, the targets only for a held press.
    const settle = () => held.settle(projectPhase(store.get(), fileOpening.get()), targets);
    const stops = [
      store.subscribe(settle),
      fileOpening.subscribe(settle),
      listenForMenuEvents(handlers, targets),
      listenForPageShortcuts(
        () => ({
          save: () => run("file-save"),
          saveAs: () => run("file-save-as"),
          open: () => run("file-open"),
          toggleTheme: () => run("toggle-dark-mode"),
          toggleProbeSearch: () => run("help-probe"),
        }),
        isDesktop(),
      ),
      startShellViewState(store, viewStore, panels),
      takeHandedOverFiles((path) => void controls.openProjectAtPath(path)),
    ];
    return () => {
      for (const stop of stops) stop();
    };
  }, [held, run, targets]);
  return run;
}
