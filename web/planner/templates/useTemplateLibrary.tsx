// The template library as the planner page hosts it: File › Templates opens
// it on a tab, above the board; a chosen template goes to the template
// dialog, which adds it to the board through the template operations.

import { useMemo, useState } from "react";
import { TemplateDialog } from "../board/TemplateDialog";
import type { PlannerStoreHandle } from "../model/plannerStore";
import type { StoryTemplate } from "./storyTemplate";
import { TemplateLibrary, type TemplateTab } from "./TemplateLibrary";
import { templateOperations } from "./templateCommands";

let catalogue: Promise<readonly StoryTemplate[]> | null = null;

/** The catalogue's chunk, fetched once; a failed fetch is tried again on the next opening. */
function loadCatalogue(): Promise<readonly StoryTemplate[]> {
  catalogue ??= import("./data/storyTemplates").then(
    (m) => m.storyTemplates,
    (error: unknown) => {
      catalogue = null;
      throw error;
    },
  );
  return catalogue;
}

export function useTemplateLibrary(store: PlannerStoreHandle) {
  const [tab, setTab] = useState<TemplateTab | null>(null);
  const [sheets, setSheets] = useState<readonly StoryTemplate[] | null>(null);
  const [chosen, setChosen] = useState<StoryTemplate | null>(null);
  const [operations] = useState(() => templateOperations(store));

  const commands = useMemo(() => {
    const open = (next: TemplateTab) => {
      setTab(next);
      loadCatalogue().then(setSheets, () => setTab(null));
    };
    return {
      templates: {
        structures: () => open("structure"),
        stackTemplates: () => open("scene"),
        tropes: () => open("trope"),
        saveAsTemplate: () => open("structure"),
      },
    };
  }, []);

  const library =
    tab !== null && sheets !== null ? (
      <TemplateLibrary
        key={tab}
        sheets={sheets}
        initialTab={tab}
        onClose={() => setTab(null)}
        onSelect={(template) => {
          setTab(null);
          setChosen(template);
        }}
      />
    ) : null;
  const dialog = chosen ? (
    <TemplateDialog
      template={chosen}
      startSlot={store.get().templateStartSlot}
      clearStartSlot={() => store.set({ templateStartSlot: null })}
      onClose={() => setChosen(null)}
      onAppendTrack={(t) => void operations.appendTemplateTrack(t)}
      onInsert={(t) => void operations.insertTemplate(t)}
      onNewBoard={(t) => void operations.newBoardFromTemplate(t)}
    />
  ) : null;
  return { commands, library, dialog };
}
