// The planner's actions: each one named once, with its label, the native
// menu's window event that runs it, when it applies, what it does and how
// its change enters undo. The menu events, the page's own keys and the
// toolbar's board commands all run them from here. An action reads the
// page's parts when it runs, so it acts on what is shown now.

import type { BoardOperations } from "../board/boardOperations";
import type { ProjectOperations } from "../board/projectOperations";
import { titleTransforms, type TitleCase } from "../board/titleTransforms";
import { openCastView } from "../characters/castDynamics/requestedView";
import type { ProjectCommands } from "../projects/fileCommands";
import type { SidePanelKind, SidePanels } from "../panels/sidePanels";
import type { CardViewCommands } from "../toolbar/cardViewCommands";
import type { CardSpread } from "../toolbar/cardView";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import type { CardHeight, PageViewStore } from "../panels/pageView";
import type { ProjectPhase } from "./heldPresses";

export type QuickAddKind = "character" | "location" | "pp" | "sq" | "kn";

/** Commands whose owners are not on the page yet; an action without its command does nothing. */
export interface PageCommands {
  signOut?: () => void;
  openStoryBible?: () => void;
  openBeatFilter?: () => void;
  openShortcutsEditor?: () => void;
  openQuickAdd?: (kind: QuickAddKind, name: string) => void;
  /** Opens the notes panel with its filters cleared, or closes it. */
  toggleNotesPanel?: () => void;
  /** The report shown first, or null to reopen on the one last chosen. */
  openReports?: (reportId: string | null) => void;
}

/** The board's edits the actions make; each operation pushes the undo step its action declares. */
interface BoardActions {
  insertBeatBefore(): void;
  insertBeatAfter(): void;
  addBeatToStack(): void;
  addTrack(): void;
  clearTrack(): void;
  /** Opens the "Start fresh?" confirmation. */
  clearAll(): void;
  transformTitles(to: TitleCase): void;
}

/** The board's edits as the page's operations make them; the toolbar's own track commands come first. */
export function boardActions(
  operations: BoardOperations,
  project: ProjectOperations,
  toolbar: () => ToolbarCommands,
): BoardActions {
  return {
    insertBeatBefore: operations.insertBeatBefore,
    insertBeatAfter: operations.insertBeatAfter,
    addBeatToStack: operations.addBeatToStack,
    addTrack: () => (toolbar().addTrack ?? project.addTrack)(),
    clearTrack: project.clearTrack,
    clearAll: () => toolbar().clearAll?.(),
    transformTitles: (to) => void project.transformTitles(titleTransforms[to]),
  };
}

/** What the actions act on, read afresh every time one runs. */
export interface ActionTargets {
  project: ProjectPhase;
  /** Keeps a press made while a project is being opened, to run once it is open. */
  holdUntilOpen(press: (now: ActionTargets) => void): void;
  chapterView: boolean;
  files: Pick<ProjectCommands, "newProjectGuarded" | "saveProject" | "saveProjectAs" | "closeProject">;
  /** File › Open as the page offers it. */
  open(): void;
  flushEditors(): void;
  toggleTheme(): void;
  board: BoardActions;
  toolbar: ToolbarCommands;
  cardView: CardViewCommands;
  view: PageViewStore;
  panels: SidePanels;
  commands: PageCommands;
}

/**
 * How an action's change enters undo: "step" is one undo step of the board,
 * "project" one step of the whole project, "asks" a step once the writer
 * confirms, "none" no step (views, panels, files and dialogs).
 */
type ActionUndo = "step" | "project" | "asks" | "none";

export interface PlannerAction {
  /** Kebab-case; for the menu's actions the id of the first item that runs it. */
  id: string;
  label: string;
  /** The window event of the native menu that runs it. */
  menuEvent: string;
  /** "always" acts on the start screen too; "project" needs an open project. */
  when: "always" | "project";
  /** A board edit: the open editors' text goes to the page state first. */
  editsBoard?: boolean;
  undo: ActionUndo;
  run(t: ActionTargets, detail?: unknown): void;
}

const togglePanel = (t: ActionTargets, kind: SidePanelKind, openAs: "partial" | "full" = "full") => {
  if (t.panels.get()[kind] === "closed") t.panels.openSidePanel(kind, openAs);
  else t.panels.closeSidePanel(kind);
};
const patchView = (t: ActionTargets, patch: (view: ReturnType<PageViewStore["get"]>) => Parameters<PageViewStore["patch"]>[0]) =>
  t.view.patch(patch(t.view.get()));
const heightCycle: Record<CardHeight, CardHeight> = { full: "mini", mini: "compact", compact: "full" };
const heightUp = (h: CardHeight): CardHeight => (h === "compact" ? "mini" : "full");
const heightDown = (h: CardHeight): CardHeight => (h === "full" ? "mini" : "compact");

type Run = PlannerAction["run"];
type Templates = NonNullable<ToolbarCommands["templates"]>;

const projectAction = (id: string, label: string, menuEvent: string, run: Run): PlannerAction => ({
  id, label, menuEvent, when: "project", undo: "none", run,
});
const alwaysAction = (id: string, label: string, menuEvent: string, run: Run): PlannerAction => ({
  id, label, menuEvent, when: "always", undo: "none", run,
});
const boardEdit = (id: string, label: string, menuEvent: string, undo: ActionUndo, run: Run): PlannerAction => ({
  id, label, menuEvent, when: "project", editsBoard: true, undo, run,
});
const panel = (id: string, label: string, menuEvent: string, kind: SidePanelKind, openAs?: "partial" | "full") =>
  projectAction(id, label, menuEvent, (t) => togglePanel(t, kind, openAs));
const cardView = (id: string, label: string, height: CardHeight, spread: CardSpread) =>
  projectAction(id, label, `vantry-view-${height}-${spread}`, (t) => t.cardView.setCardView(height, spread));
const template = (id: string, label: string, menuEvent: string, open: (templates: Templates) => void) =>
  projectAction(id, label, menuEvent, (t) => {
    if (t.toolbar.templates) open(t.toolbar.templates);
  });
const quickAdd = (id: string, label: string, kind: QuickAddKind) =>
  projectAction(id, label, `vantry-${id}`, (t) => t.commands.openQuickAdd?.(kind, ""));
// The examples are found by the title they carry in the catalogue.
const example = (id: string, label: string, title: string) =>
  alwaysAction(id, label, `vantry-${id}`, (t) => t.toolbar.examples?.find((e) => e.title === title)?.load());
const titles = (id: string, label: string, to: TitleCase) =>
  boardEdit(id, label, `vantry-${id}`, "project", (t) => t.board.transformTitles(to));

/** Help › Set Language: the document's language, kept for the next visit. */
export const spellLanguageKey = "qc-spell-lang";
const defaultSpellLanguage = "en-GB";
function setLanguage(detail: unknown): void {
  if (typeof detail !== "string" || detail === "") return;
  document.documentElement.lang = detail;
  localStorage.setItem(spellLanguageKey, detail);
}

export function restoreLanguage(): void {
  document.documentElement.lang = localStorage.getItem(spellLanguageKey) ?? defaultSpellLanguage;
}

export const plannerActions: readonly PlannerAction[] = [
  alwaysAction("sign-out", "Sign Out", "vantry-sign-out", (t) => t.commands.signOut?.()),
  alwaysAction("file-new", "New Project", "vantry-file-new", (t) => void t.files.newProjectGuarded()),
  projectAction("file-close", "Close Project", "vantry-file-close", (t) => void t.files.closeProject()),
  alwaysAction("file-open", "Open…", "vantry-file-open", (t) => t.open()),
  alwaysAction("file-import", "Import MultiMarkdown / OPML…", "vantry-file-import", (t) => t.toolbar.importOutline?.()),
  projectAction("file-save", "Save", "vantry-file-save", (t) => void t.files.saveProject()),
  projectAction("file-save-as", "Save As…", "vantry-file-save-as", (t) => void t.files.saveProjectAs()),
  projectAction("file-save-collab", "Save for Collaboration…", "vantry-file-save-collab", (t) =>
    t.toolbar.saveForCollaboration?.()),
  projectAction("file-merge", "Merge Story…", "vantry-file-merge", (t) => t.toolbar.mergeStory?.()),
  projectAction("file-export", "Export…", "vantry-file-export", (t) => t.toolbar.openExport?.()),
  projectAction("file-story-bible", "Story Bible…", "vantry-file-bible", (t) => t.commands.openStoryBible?.()),
  alwaysAction("file-tour", "Take a Tour", "vantry-tour", (t) => t.toolbar.takeTour?.()),
  template("tmpl-structures", "Story Structures", "vantry-tmpl-structures", (x) => x.structures()),
  template("tmpl-scene", "Stack Templates", "vantry-tmpl-scene", (x) => x.stackTemplates()),
  template("tmpl-tropes", "Story Tropes", "vantry-tmpl-tropes", (x) => x.tropes()),
  template("tmpl-save", "Save Current Project as Template", "vantry-tmpl-save", (x) => x.saveAsTemplate()),
  example("demo-glass-key", "The Glass Key", "Plotvane Tour"),
  example("demo-1984", "1984", "1984"),
  example("demo-hamlet", "Hamlet", "Hamlet"),
  example("demo-oz", "The Wizard of Oz", "The Wizard of Oz"),
  projectAction("file-snapshots", "Snapshots", "vantry-snapshots", (t) => t.toolbar.snapshots?.toggle()),
  projectAction("file-history", "History", "vantry-history", (t) => t.toolbar.history?.toggle()),
  boardEdit("file-clear-track", "Clear Track", "vantry-clear-track", "step", (t) => t.board.clearTrack()),
  boardEdit("file-clear-all", "Clear All", "vantry-clear-all", "asks", (t) => t.board.clearAll()),
  alwaysAction("edit-shortcuts", "Customize Keyboard Shortcuts…", "vantry-edit-shortcuts", (t) =>
    t.commands.openShortcutsEditor?.()),
  boardEdit("add-beat-before", "Beat Card Before", "vantry-add-beat-before", "none", (t) => t.board.insertBeatBefore()),
  boardEdit("add-beat-after", "Beat Card After", "vantry-add-beat-after", "none", (t) => t.board.insertBeatAfter()),
  boardEdit("add-beat-to-stack", "Add to Stack", "vantry-add-beat-to-stack", "step", (t) => t.board.addBeatToStack()),
  // The Chapters view has no tracks to add to.
  boardEdit("add-track", "Track", "vantry-add-track", "none", (t) => {
    if (!t.chapterView) t.board.addTrack();
  }),
  quickAdd("add-character", "Character", "character"),
  quickAdd("add-location", "Location", "location"),
  quickAdd("add-pp", "Plant & Payoff", "pp"),
  quickAdd("add-sq", "Story Question", "sq"),
  quickAdd("add-kn", "Story Knowledge", "kn"),
  projectAction("view-compact", "Cycle Card Height", "vantry-view-cycle-height", (t) =>
    patchView(t, (v) => ({ cardHeight: heightCycle[v.cardHeight] }))),
  projectAction("view-height-up", "Taller", "vantry-view-height-up", (t) =>
    patchView(t, (v) => ({ cardHeight: heightUp(v.cardHeight) }))),
  projectAction("view-height-down", "Shorter", "vantry-view-height-down", (t) =>
    patchView(t, (v) => ({ cardHeight: heightDown(v.cardHeight) }))),
  projectAction("view-spread-fan", "Fan Out", "vantry-view-spread-fan", (t) => t.cardView.setCardSpread("fanned")),
  projectAction("view-spread-stack", "Stack", "vantry-view-spread-stack", (t) => t.cardView.setCardSpread("stacked")),
  cardView("card-full-fanned", "Full · Fanned", "full", "fanned"),
  cardView("card-full-stacked", "Full · Stacked", "full", "stacked"),
  cardView("card-mini-fanned", "Mini · Fanned", "mini", "fanned"),
  cardView("card-mini-stacked", "Mini · Stacked", "mini", "stacked"),
  cardView("card-compact-fanned", "Compact · Fanned", "compact", "fanned"),
  cardView("card-compact-stacked", "Compact · Stacked", "compact", "stacked"),
  projectAction("view-filter", "Filter Beats…", "vantry-filter-matrix", (t) => t.commands.openBeatFilter?.()),
  panel("view-locations", "Locations", "vantry-view-locations", "location", "partial"),
  panel("view-sq", "Story Questions", "vantry-view-sq", "sq"),
  panel("view-kn", "Story Knowledge", "vantry-view-kn", "kn"),
  panel("view-pp", "Plant & Payoff", "vantry-view-pp", "pp"),
  panel("view-timeline", "Timeline", "vantry-view-timeline", "timeline"),
  panel("view-wc", "Word Count", "vantry-view-wc", "wordcount"),
  projectAction("view-notes", "Notes", "vantry-view-notes", (t) => t.commands.toggleNotesPanel?.()),
  panel("view-pomodoro", "Pomodoro Timer", "vantry-view-pomodoro", "sprint"),
  projectAction("view-starter-beats", "Starter Beats", "vantry-view-starter-beats", (t) =>
    patchView(t, (v) => ({ starterBeatsOpen: !v.starterBeatsOpen }))),
  projectAction("view-waveform", "Waveform", "vantry-view-waveform", (t) =>
    patchView(t, (v) => ({ waveformOpen: !v.waveformOpen }))),
  alwaysAction("toggle-dark-mode", "Toggle Dark Mode", "vantry-toggle-dark-mode", (t) => t.toggleTheme()),
  panel("char-profiles", "Profiles", "vantry-char-profiles", "char", "partial"),
  projectAction("char-profiles-full", "Profiles (Expanded)", "vantry-char-profiles-full", (t) => {
    t.panels.openSidePanel("char", "partial");
    t.panels.openCharacterCanvas();
  }),
  projectAction("char-cmm-matrix", "Conflicts & Connections", "vantry-cmm-matrix", (t) => openCastView(t.panels, "matrix")),
  projectAction("char-cmm-perceptions", "Perceptions", "vantry-cmm-perceptions", (t) => openCastView(t.panels, "focus")),
  projectAction("char-cmm-tree", "Character Map", "vantry-cmm-tree", (t) => openCastView(t.panels, "tree")),
  titles("titles-strip", "Strip Chapter Numbering", "strip"),
  titles("titles-sentence", "Sentence case", "sentence"),
  titles("titles-title", "Title Case", "title"),
  titles("titles-upper", "UPPER CASE", "upper"),
  // The report's key comes with the event; without one the last report chosen opens.
  projectAction("report-health", "Story Health", "vantry-open-reports", (t, detail) =>
    t.commands.openReports?.(typeof detail === "string" && detail !== "" ? detail : null)),
  panel("help-probe", "Probe Search", "vantry-probe-search", "probe"),
  alwaysAction("lang-en-gb", "English (UK)", "vantry-set-language", (_t, detail) => setLanguage(detail)),
];

/**
 * Runs an action if it applies to the page as it is now; one that needs an
 * open project, pressed while a project is being opened, runs once it is.
 */
export function runAction(action: PlannerAction, t: ActionTargets, detail?: unknown): void {
  if (action.when === "project" && t.project !== "open") {
    if (t.project === "opening") t.holdUntilOpen((now) => runAction(action, now, detail));
    return;
  }
  if (action.editsBoard) t.flushEditors();
  action.run(t, detail);
}

export function actionById(id: string): PlannerAction {
  const action = plannerActions.find((a) => a.id === id);
  if (!action) throw new Error(`no planner action "${id}"`);
  return action;
}
