// The page's Compile Manuscript dialog over the active board, its settings
// written back into the board's `compileMeta` as they change.

import { useCallback, useState } from "react";
import { storyOf } from "../board/storySlots";
import type { JsonRecord } from "../records/boardRecord";
import { sameValue } from "../storage/boardChanges";
import type { BoardState } from "../records/boardSchema";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { CompileManuscriptDialog } from "./CompileManuscriptDialog";
import { readCompileSettings, type CompileSettings } from "./compileSettings";

export function useCompileManuscript(store: PlannerStoreHandle) {
  // The board's prose is taken when the dialog opens: nothing but its settings changes while it is open,
  // and its beats are counted once rather than on every edit of the settings.
  const [openFor, setOpenFor] = useState<{ id: string; settings: CompileSettings; source: BoardState } | null>(null);
  const activeId = usePlannerState((s) => s.activeId, store);
  const projectShown = usePlannerState((s) => s.loaded && !s.startScreen, store);
  const plannerName = usePlannerState((s) => (openFor ? (s.planners.find((p) => p.id === openFor.id)?.name ?? "") : ""), store);
  const open = useCallback(() => {
    const state = store.get();
    if (state.activeId) setOpenFor({ id: state.activeId, settings: readCompileSettings(state.board.compileMeta), source: storyOf(state).board });
  }, [store]);
  const showing = openFor !== null && openFor.id === activeId && projectShown;
  const element = showing ? (
    <CompileManuscriptDialog
      plannerName={plannerName}
      plannerId={openFor.id}
      source={openFor.source}
      meta={openFor.settings}
      onMetaChange={(settings) => {
        const current = store.get();
        // Settings handed over unchanged are no edit of the project.
        if (current.activeId !== openFor.id || sameValue(current.board.compileMeta, settings)) return;
        store.set((s) => ({ board: { ...s.board, compileMeta: settings as unknown as JsonRecord } }));
      }}
      onClose={() => setOpenFor(null)}
    />
  ) : null;
  return { open, element };
}
