// The page's quick add: the dialog while a kind is asked for, and the add,
// which stores the record at once and opens the panel that shows it.

import { useState } from "react";
import type { QuickAddKind } from "../commands/plannerActions";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { quickAdd } from "./quickAdd";
import { QuickAddDialog } from "./QuickAddDialog";
import type { SidePanels } from "../panels/sidePanels";

export function useQuickAdd(store: PlannerStoreHandle, panels: SidePanels) {
  const [request, setRequest] = useState<{ kind: QuickAddKind; name: string } | null>(null);
  const [open] = useState(() => (kind: QuickAddKind, name: string) => setRequest({ kind, name }));
  const close = () => setRequest(null);
  const add = (kind: QuickAddKind, name: string) => {
    const state = store.get();
    const outcome = quickAdd(state, kind, name);
    if (!outcome) return;
    if (outcome.records) store.set({ records: { ...state.records, ...outcome.records } });
    panels.openSidePanel(outcome.panel, outcome.depth);
    if (outcome.panel === "char") panels.focusCharacter(name.trim());
    close();
  };
  const element = request && (
    <QuickAddDialog
      key={request.kind}
      kind={request.kind}
      initialName={request.name}
      onAdd={(name) => add(request.kind, name)}
      onCancel={close}
    />
  );
  return { open, element };
}
