// The writer's own templates: the active board's beat titles, beat
// descriptions and acts, and optionally the whole board with its cards. The
// list lives in local storage; the board text of a template with cards lives
// in its own working file.

import { vantryWriteJson } from "../../platform/desktopBridge";
import { applyBoardToState } from "../store/applyBoard";
import { readJson, writeJson } from "../storage/localStore";
import { boardsForSave } from "../store/persistence";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { isSafeId } from "../storage/storageKeys";
import { readWorkingFile, removeWorkingFile, writeWorkingFile } from "../storage/workingFiles";
import { customTemplateFileName, customTemplateListKey } from "../projects/fileLibraries";
import { flushEditors } from "../store/flushEditors";
import { readOutsideBoard, workerFrom } from "../projects/projectFileReader";
import { fileOpening } from "../projects/fileOpening";
import type { StoryTemplate } from "./storyTemplate";
import { boardsTooLarge } from "../projects/fileBounds";

export interface CustomTemplate {
  id: string;
  name: string;
  description: string;
  createdAt: number;
  slots: number;
  beats: string[];
  beatDescriptions: string[];
  actMarkers: number[];
  actLabels: string[] | null;
  includesCards: boolean;
  /** The board's record as JSON text; only in memory and in project files. */
  plannerData?: string;
}

const randomPart = () => Math.random().toString(36).slice(2, 6).padEnd(4, "0");

/** The record of a new template from the page state of the active board. */
export function customTemplateOf(state: PlannerState, name: string, description: string, includeCards: boolean, now = Date.now()): CustomTemplate {
  const { slotTitles, beatDescs, actMarkers, actLabels } = state.board;
  let last = -1;
  slotTitles.forEach((title, i) => {
    if (title || beatDescs[i]) last = i;
  });
  beatDescs.forEach((desc, i) => {
    if (desc && i > last) last = i;
  });
  const slots = last + 1 || 1;
  const template: CustomTemplate = {
    id: `ct-${now}-${randomPart()}`,
    name: name.trim(),
    description: description.trim(),
    createdAt: now,
    slots,
    beats: Array.from({ length: slots }, (_, i) => slotTitles[i] ?? ""),
    beatDescriptions: Array.from({ length: slots }, (_, i) => beatDescs[i] ?? ""),
    actMarkers: actMarkers.filter((m) => m < slots),
    actLabels: actLabels ? [...actLabels] : null,
    includesCards: includeCards,
  };
  // Built from the page state at this moment: the board list lags the last edit.
  if (includeCards) template.plannerData = JSON.stringify(boardsForSave(state).find((b) => b.id === state.activeId));
  return template;
}

const withoutBody = ({ plannerData: _body, ...entry }: CustomTemplate) => entry;

const isTemplate = (v: unknown): v is CustomTemplate =>
  typeof v === "object" && v !== null && isSafeId((v as CustomTemplate).id) && typeof (v as CustomTemplate).name === "string";

// The list is kept in a working file as well: the program's web storage does
// not outlast a run, and the writer's templates must.
const listFile = `${customTemplateListKey}.json`;

function storeList(list: readonly CustomTemplate[]): void {
  const entries = list.map(withoutBody);
  writeJson(customTemplateListKey, entries);
  writeWorkingFile(listFile, entries);
}

/** The stored list; entries of an older form that still carry their board text have it moved to working files. */
export async function readCustomTemplates(): Promise<CustomTemplate[]> {
  let stored = readJson(customTemplateListKey);
  if (!Array.isArray(stored)) stored = await readWorkingFile(listFile);
  const list = Array.isArray(stored) ? stored.filter(isTemplate) : [];
  if (list.some((t) => typeof t.plannerData === "string")) await saveCustomTemplates(list);
  return list;
}

/**
 * Writes the board text of every entry that has one to its working file and
 * stores the list without them. Answers whether every file was written.
 */
export async function saveCustomTemplates(list: readonly CustomTemplate[]): Promise<boolean> {
  let written = true;
  await Promise.all(
    list
      .filter((t) => typeof t.plannerData === "string")
      .map((t) => vantryWriteJson(customTemplateFileName(t.id), t.plannerData, () => void (written = false))),
  );
  storeList(list);
  return written;
}

export async function deleteCustomTemplate(list: readonly CustomTemplate[], id: string): Promise<CustomTemplate[]> {
  const rest = list.filter((t) => t.id !== id);
  storeList(rest);
  if (isSafeId(id)) await removeWorkingFile(customTemplateFileName(id));
  return rest;
}

/** A template without cards, as the template dialog inserts it. */
export function customTemplateAsStructure(t: CustomTemplate): StoryTemplate {
  return {
    category: "structure",
    name: t.name,
    slots: t.slots,
    beats: t.beats,
    beatDescriptions: t.beatDescriptions,
    actMarkers: t.actMarkers,
    actLabels: t.actLabels ?? [],
    ...(t.description ? { description: t.description } : {}),
  };
}

/**
 * A template with cards becomes a new board named after it, shown at once.
 * Its text is outside input (it may come from a project file): only a board
 * that passes a project file's board check is installed; anything else does
 * nothing. A board the project has no room for is refused with the bound's
 * message. A large body is read off the page's thread behind the loading
 * veil, so the window keeps answering meanwhile.
 */
export async function applyCustomTemplate(
  store: PlannerStoreHandle,
  template: CustomTemplate,
  alert: (message: string) => void,
): Promise<boolean> {
  const text = template.plannerData ?? (template.includesCards ? await readWorkingFile(customTemplateFileName(template.id)) : undefined);
  if (typeof text !== "string") return false;
  const veiled = text.length >= workerFrom;
  if (veiled) fileOpening.set(true);
  try {
    const board = await readOutsideBoard(text, `planner-${Date.now()}-${randomPart()}`, template.name);
    if (!board) return false;
    flushEditors();
    const planners = [...boardsForSave(store.get()), board];
    const tooLarge = boardsTooLarge(planners, "a template");
    if (tooLarge) {
      alert(tooLarge);
      return false;
    }
    store.set({ planners });
    await applyBoardToState(store, board);
    return true;
  } finally {
    if (veiled) fileOpening.set(false);
  }
}
