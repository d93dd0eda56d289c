// The guided tour as the planner page hosts it, and the example projects the
// File menu offers. Taking the tour loads its example (after the
// unsaved-changes question), sets the views the tour speaks of and opens it;
// a cancelled question opens nothing. "Get Started" starts a new project,
// again through the question, since the writer may have edited the example.
// What would cover the tour's targets is closed when it starts: the template
// library (in the starter bar's place) and the open panels and overlays,
// which also narrow the toolbar into folding its icons away.

import { useRef, useState, type ReactNode } from "react";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { PageViewStore } from "../panels/pageView";
import { sidePanelKinds, type SidePanels } from "../panels/sidePanels";
import type { ProjectCommands } from "../projects/fileCommands";
import { exampleMenuName, loadStoryExample, storyExampleTitles, tourExampleTitle } from "../templates/storyExamples";
import type { StoryExampleEntry, ToolbarCommands } from "../panels/toolbarCommands";
import { GuidedTour } from "./GuidedTour";

export interface GuidedTourHost {
  commands: Pick<ToolbarCommands, "takeTour" | "examples">;
  element: ReactNode;
}

/** What covers the tour's targets while it runs, and how to close it. */
export interface TourCovers {
  panels: SidePanels;
  closeTemplateLibrary(): void;
}

/** Every open panel and overlay but the sprint timer, which a running sprint keeps. */
function closeCovers({ panels, closeTemplateLibrary }: TourCovers): void {
  closeTemplateLibrary();
  for (const kind of sidePanelKinds) if (kind !== "sprint" && panels.get()[kind] !== "closed") panels.closeSidePanel(kind);
}

export function useGuidedTour(
  controls: Pick<ProjectCommands, "loadStoryExample" | "newProjectGuarded">,
  store: PlannerStoreHandle,
  viewStore: PageViewStore,
  covers?: TourCovers,
): GuidedTourHost {
  const [open, setOpen] = useState(false);
  const latest = useRef({ controls, covers });
  latest.current = { controls, covers };
  const [host] = useState(() => {
    const examples: StoryExampleEntry[] = storyExampleTitles.map((title) => ({
      title,
      ...exampleMenuName(title),
      load: () => void loadStoryExample(title).then((example) => latest.current.controls.loadStoryExample(example)),
    }));
    const takeTour = async () =>
      latest.current.controls.loadStoryExample(await loadStoryExample(tourExampleTitle), () => {
        if (latest.current.covers) closeCovers(latest.current.covers);
        viewStore.patch({ waveformOpen: true, starterBeatsOpen: true, manuscriptOpen: false, paletteTab: "arc" });
        if (store.get().chapterView) store.set({ chapterView: false });
        setOpen(true);
      });
    return { commands: { takeTour, examples } };
  });
  const element = (
    <GuidedTour
      open={open}
      onClose={() => setOpen(false)}
      onFinish={() => {
        setOpen(false);
        void latest.current.controls.newProjectGuarded();
      }}
    />
  );
  return { commands: host.commands, element };
}
