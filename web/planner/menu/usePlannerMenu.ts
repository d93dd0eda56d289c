// What the planner page mounts for the program's menu and window: the menu
// events, the page's own keys, the state the shell shows (planner items,
// card-view check item, minimum width), the document language and the
// project files handed over by the desktop.

import { useEffect, useRef } from "react";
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

export function usePlannerMenu(parts: PlannerMenuParts): void {
  const { toggleTheme } = useTheme();
  const signOut = useSignOut();
  const latest = useRef({ parts, toggleTheme, signOut });
  latest.current = { parts, toggleTheme, signOut };

  useEffect(() => {
    const { store, controls, viewStore, panels, operations } = latest.current.parts;
    const board = boardActions(operations, projectOperations(store), () => latest.current.parts.toolbar);
    const targets = (): ActionTargets => {
      const { parts: p, toggleTheme: theme, signOut: endSession } = latest.current;
      const state = p.store.get();
      return {
        hasProject: state.loaded && !state.startScreen,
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
    const handlers = menuEventHandlers(targets);
    restoreLanguage();
    startFileIntake();
    const stops = [
      listenForMenuEvents(handlers, targets),
      listenForPageShortcuts(
        () => ({
          save: () => void latest.current.parts.controls.saveProject(),
          saveAs: () => void latest.current.parts.controls.saveProjectAs(),
          open: () => latest.current.parts.open(),
          toggleTheme: () => runAction(actionById("toggle-dark-mode"), targets()),
          toggleProbeSearch: () => runAction(actionById("help-probe"), targets()),
        }),
        isDesktop(),
      ),
      startShellViewState(store, viewStore, panels),
      takeHandedOverFiles((path) => void controls.openProjectAtPath(path)),
    ];
    return () => {
      for (const stop of stops) stop();
    };
  }, []);
}
