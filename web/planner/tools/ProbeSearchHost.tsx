// Probe as the planner page shows it: open while the "probe" panel is, over
// every board of the project as the model keeps it (the active board from the
// page state, the others completed from their working files).

import { useMemo } from "react";
import { boardsForSave } from "../store/persistence";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { useSidePanels, type SidePanels } from "../panels/sidePanels";
import { boardSearchView, type CharacterEntries, type ProbeQuestion } from "./probeSearch";
import { ProbeSearch } from "./ProbeSearch";

export interface ProbeSearchHostProps {
  store: PlannerStoreHandle;
  panels: SidePanels;
  goToSlot(boardId: string, slot: number): void;
}

const whole = (s: PlannerState) => s;

export function ProbeSearchHost({ store, panels, goToSlot }: ProbeSearchHostProps) {
  const open = useSidePanels(panels).probe !== "closed";
  return open ? <OpenProbe store={store} panels={panels} goToSlot={goToSlot} /> : null;
}

function OpenProbe({ store, panels, goToSlot }: ProbeSearchHostProps) {
  const state = usePlannerState(whole, store);
  const boards = useMemo(() => boardsForSave(state).map(boardSearchView), [state.planners, state.board, state.activeId]);
  const { records } = state;
  const close = () => panels.closeSidePanel("probe");
  return (
    <ProbeSearch
      open
      onClose={close}
      onNavigate={goToSlot}
      allPlanners={boards}
      storyQuestions={records.storyQuestions as readonly ProbeQuestion[]}
      charProfiles={records.charProfiles as CharacterEntries}
      charFacts={records.charFacts as CharacterEntries}
      charBackstory={records.charBackstory as CharacterEntries}
      onOpenChar={(name) => {
        if (panels.get().char === "closed") panels.openSidePanel("char", "full");
        panels.focusCharacter(name);
        close();
      }}
    />
  );
}
