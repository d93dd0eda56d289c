// The mention scan as the planner page runs it: the scan over the active
// board, the dialog, and applying the chosen tags as one undo step. Results
// name cards by slot index, so the dialog closes once the active board or
// the placement of its cards changes.

import { useCallback, useEffect, useState } from "react";
import { createPortal } from "react-dom";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { pushUndo } from "../store/undo";
import { usePlannerState } from "../store/usePlannerState";
import { scanCharacterMentions, tagMentions, type MentionResult } from "./characterMentions";
import { CharacterMentionsDialog } from "./CharacterMentionsDialog";

/** Which card sits where on the active board. */
const cardLayout = (s: PlannerState) =>
  [s.projectKey, s.activeId, s.board.slots.map((c) => c?.uid ?? "").join(","), s.board.stackSlots.map((st) => st?.map((c) => c?.uid ?? "").join(",") ?? "").join(";")].join("|");

/** Applies the chosen results: nothing to do for none; otherwise one undo step, then every tag. */
function applyCharacterMentions(store: PlannerStoreHandle, selected: readonly MentionResult[]): void {
  if (selected.length === 0) return;
  pushUndo(store);
  store.set((s) => ({ board: { ...s.board, ...tagMentions(s.board, selected) } }));
}

export function useCharacterMentions(store: PlannerStoreHandle, names: readonly string[]) {
  const [shown, setShown] = useState<{ results: MentionResult[]; layout: string } | null>(null);
  const layout = usePlannerState(shown ? cardLayout : () => "", store);
  const close = useCallback(() => setShown(null), []);
  useEffect(() => {
    if (shown && layout !== shown.layout) setShown(null);
  }, [layout, shown]);
  const scan = useCallback(() => {
    const state = store.get();
    setShown({ results: scanCharacterMentions(names, state.board), layout: cardLayout(state) });
  }, [store, names]);
  const element =
    shown &&
    createPortal(
      <CharacterMentionsDialog
        results={shown.results}
        onClose={close}
        onApply={(selected) => {
          applyCharacterMentions(store, selected);
          close();
        }}
      />,
      document.body,
    );
  return { scan, element };
}
