// The template library as the planner page hosts it: File › Templates opens
// it on a tab, in place of the starter beats above the board; a chosen
// template goes to the template dialog, which adds it to the board through
// the template operations.

import { useMemo, useRef, useState } from "react";
import { TemplateDialog } from "./TemplateDialog";
import type { PlannerStoreHandle } from "../store/plannerStore";
import {
  applyCustomTemplate,
  customTemplateAsStructure,
  customTemplateOf,
  deleteCustomTemplate,
  readCustomTemplates,
  saveCustomTemplates,
  type CustomTemplate,
} from "./customTemplates";
import type { StoryTemplate } from "./storyTemplate";
import { loadCatalogue } from "./templateCatalogue";
import { TemplateLibrary, type TemplateTab } from "./TemplateLibrary";
import { templateOperations } from "./templateCommands";

export const cardsNotStoredNotice = "The scene cards could not be stored, so the template was saved without them.";

export function useTemplateLibrary(store: PlannerStoreHandle, alert: (message: string) => void) {
  const [tab, setTab] = useState<TemplateTab | null>(null);
  const [saveOnOpen, setSaveOnOpen] = useState(false);
  const [custom, setCustom] = useState<CustomTemplate[]>([]);
  // The custom list as it will stand once every read and change made so far
  // has ended: a save or delete made while the opening's read is under way
  // builds on what that read brings, instead of being undone by it.
  const latest = useRef<Promise<CustomTemplate[]>>(Promise.resolve([]));
  const changeCustom = (change: (list: CustomTemplate[]) => CustomTemplate[] | Promise<CustomTemplate[]>) => {
    const before = latest.current;
    latest.current = before.then(change).then(
      (list) => (setCustom(list), list),
      () => before,
    );
  };
  const [notice, setNotice] = useState<string | null>(null);
  const [sheets, setSheets] = useState<readonly StoryTemplate[] | null>(null);
  const [chosen, setChosen] = useState<StoryTemplate | null>(null);
  const [operations] = useState(() => templateOperations(store, alert));

  const isOpen = tab !== null;
  const commands = useMemo(() => {
    const open = (next: TemplateTab, save = false) => {
      setTab(next);
      setSaveOnOpen(save);
      setNotice(null);
      // Read on each opening: a project file opened since brings its templates.
      changeCustom(() => readCustomTemplates());
      loadCatalogue().then(setSheets, () => setTab(null));
    };
    return {
      templates: {
        open: isOpen,
        toggle: () => (isOpen ? setTab(null) : open("structure")),
        structures: () => open("structure"),
        stackTemplates: () => open("scene"),
        tropes: () => open("trope"),
        saveAsTemplate: () => open("structure", true),
      },
    };
  }, [isOpen]);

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
        customTemplates={custom}
        openSaveOnMount={saveOnOpen}
        notice={notice}
        onSaveTemplate={(name, description, includeCards) => {
          const template = customTemplateOf(store.get(), name, description, includeCards);
          changeCustom(async (current) => {
            const list = [...current, template];
            setCustom(list);
            if (await saveCustomTemplates(list)) return list;
            // A Snapshot whose board was not stored would do nothing after a restart.
            const kept = list.map((t) => (t.id === template.id ? { ...t, includesCards: false, plannerData: undefined } : t));
            setNotice(cardsNotStoredNotice);
            await saveCustomTemplates(kept);
            return kept;
          });
        }}
        onDeleteCustomTemplate={(id) => changeCustom((current) => deleteCustomTemplate(current, id))}
        onSelectCustomTemplate={(template) => {
          setTab(null);
          if (template.includesCards) void applyCustomTemplate(store, template, alert);
          else setChosen(customTemplateAsStructure(template));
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
  // `chooseTemplate` opens the template dialog on a template found elsewhere (the palette's search).
  return { commands, library, dialog, chooseTemplate: setChosen, close: () => setTab(null) };
}
