// The guided tour as the planner page hosts it, and the example projects the
// File menu offers. Taking the tour loads its example (after the
// unsaved-changes question), sets the views the tour speaks of and opens it;
// a cancelled question opens nothing. "Get Started" starts a new project,
// again through the question, since the writer may have edited the example.

import { useRef, useState, type ReactNode } from "react";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { PageViewStore } from "../page/pageView";
import type { ProjectCommands } from "../projects/fileCommands";
import { exampleMenuName, storyExamples, tourExampleTitle } from "../templates/storyExamples";
import type { StoryExampleEntry, ToolbarCommands } from "../toolbar/toolbarCommands";
import { GuidedTour } from "./GuidedTour";

export interface GuidedTourHost {
  commands: Pick<ToolbarCommands, "takeTour" | "examples">;
  element: ReactNode;
}

export function useGuidedTour(
  controls: Pick<ProjectCommands, "loadStoryExample" | "newProjectGuarded">,
  store: PlannerStoreHandle,
  viewStore: PageViewStore,
): GuidedTourHost {
  const [open, setOpen] = useState(false);
  const latest = useRef(controls);
  latest.current = controls;
  const [host] = useState(() => {
    const examples: StoryExampleEntry[] = storyExamples.map((example) => ({
      title: example.title,
      ...exampleMenuName(example),
      load: () => void latest.current.loadStoryExample(example),
    }));
    const takeTour = () =>
      latest.current.loadStoryExample(
        storyExamples.find((example) => example.title === tourExampleTitle),
        () => {
          viewStore.patch({ waveformOpen: true, starterBeatsOpen: true, manuscriptOpen: false, paletteTab: "arc" });
          if (store.get().chapterView) store.set({ chapterView: false });
          setOpen(true);
        },
      );
    return { commands: { takeTour, examples } };
  });
  const element = (
    <GuidedTour
      open={open}
      onClose={() => setOpen(false)}
      onFinish={() => {
        setOpen(false);
        void latest.current.newProjectGuarded();
      }}
    />
  );
  return { commands: host.commands, element };
}
