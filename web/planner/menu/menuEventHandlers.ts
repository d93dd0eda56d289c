// The planner's answers to the native menu: one handler per window event the
// menu bar sends while the page is shown. Each handler asks for the page's
// parts when its event arrives, so it acts on what is shown now. Items that
// need a project do nothing on the start screen; items that change the board
// hand the open editors' text to the page state first.

import { openCastView } from "../characters/castDynamics/requestedView";
import type { ProjectCommands } from "../projects/fileCommands";
import type { SidePanelKind, SidePanels } from "../panels/sidePanels";
import type { CardViewCommands } from "../toolbar/cardViewCommands";
import type { CardSpread } from "../toolbar/cardView";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import type { CardHeight, PageViewStore } from "../panels/pageView";
import eventList from "./plannerMenuEvents.json";

export const plannerMenuEvents: readonly string[] = eventList.events;
const setLanguageEvent = "vantry-set-language";
const openReportsEvent = "vantry-open-reports";

export const spellLanguageKey = "qc-spell-lang";
const defaultSpellLanguage = "en-GB";

export type QuickAddKind = "character" | "location" | "pp" | "sq" | "kn";

/** Commands whose owners are not on the page yet; an event without its command does nothing. */
export interface MenuCommands {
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

/** What the handlers act on, read afresh for every event. */
export interface MenuTargets {
  hasProject: boolean;
  chapterView: boolean;
  files: Pick<
    ProjectCommands,
    "newProjectGuarded" | "saveProject" | "saveProjectAs" | "closeProject"
  >;
  /** File › Open as the page offers it. */
  open(): void;
  flushEditors(): void;
  toggleTheme(): void;
  /** The beat and track events, as their owners give them. */
  boardHandlers: Readonly<Record<string, () => void>>;
  toolbar: ToolbarCommands;
  cardView: CardViewCommands;
  view: PageViewStore;
  panels: SidePanels;
  commands: MenuCommands;
}

type Handler = () => void;

const exampleTitles: Record<string, string> = {
  "vantry-demo-glass-key": "Plotvane Tour",
  "vantry-demo-1984": "1984",
  "vantry-demo-hamlet": "Hamlet",
  "vantry-demo-oz": "The Wizard of Oz",
};

const boardChangingEvents = [
  "vantry-add-beat-before", "vantry-add-beat-after", "vantry-add-beat-to-stack", "vantry-add-track",
  "vantry-clear-track", "vantry-clear-all", "vantry-titles-strip", "vantry-titles-sentence",
  "vantry-titles-title", "vantry-titles-upper",
];

const heightCycle: Record<CardHeight, CardHeight> = { full: "mini", mini: "compact", compact: "full" };
const heightUp = (h: CardHeight): CardHeight => (h === "compact" ? "mini" : "full");
const heightDown = (h: CardHeight): CardHeight => (h === "full" ? "mini" : "compact");

export function menuEventHandlers(targets: () => MenuTargets): Record<string, Handler> {
  const t = targets;
  const togglePanel = (kind: SidePanelKind, openAs: "partial" | "full" = "full") => {
    const { panels } = t();
    if (panels.get()[kind] === "closed") panels.openSidePanel(kind, openAs);
    else panels.closeSidePanel(kind);
  };
  const patchView = (patch: (view: ReturnType<PageViewStore["get"]>) => Parameters<PageViewStore["patch"]>[0]) => {
    const { view } = t();
    view.patch(patch(view.get()));
  };
  const cardView = (height: CardHeight, spread: CardSpread) => () => t().cardView.setCardView(height, spread);
  const template = (open: (templates: NonNullable<ToolbarCommands["templates"]>) => void) => () => {
    const { templates } = t().toolbar;
    if (templates) open(templates);
  };
  const quickAdd = (kind: QuickAddKind) => () => t().commands.openQuickAdd?.(kind, "");
  const board = (event: string) => () => t().boardHandlers[event]?.();

  const needsProject: Record<string, Handler> = {
    "vantry-file-save": () => void t().files.saveProject(),
    "vantry-file-save-as": () => void t().files.saveProjectAs(),
    "vantry-file-save-collab": () => t().toolbar.saveForCollaboration?.(),
    "vantry-file-merge": () => t().toolbar.mergeStory?.(),
    "vantry-file-export": () => t().toolbar.openExport?.(),
    "vantry-file-bible": () => t().commands.openStoryBible?.(),
    "vantry-file-close": () => void t().files.closeProject(),
    "vantry-filter-matrix": () => t().commands.openBeatFilter?.(),
    "vantry-snapshots": () => t().toolbar.snapshots?.toggle(),
    "vantry-history": () => t().toolbar.history?.toggle(),
    "vantry-tmpl-structures": template((x) => x.structures()),
    "vantry-tmpl-scene": template((x) => x.stackTemplates()),
    "vantry-tmpl-tropes": template((x) => x.tropes()),
    "vantry-tmpl-save": template((x) => x.saveAsTemplate()),
    "vantry-probe-search": () => togglePanel("probe"),
    "vantry-view-locations": () => togglePanel("location", "partial"),
    "vantry-view-sq": () => togglePanel("sq"),
    "vantry-view-kn": () => togglePanel("kn"),
    "vantry-view-pp": () => togglePanel("pp"),
    "vantry-view-timeline": () => togglePanel("timeline"),
    "vantry-view-wc": () => togglePanel("wordcount"),
    "vantry-view-notes": () => t().commands.toggleNotesPanel?.(),
    "vantry-view-pomodoro": () => togglePanel("sprint"),
    "vantry-view-starter-beats": () => patchView((v) => ({ starterBeatsOpen: !v.starterBeatsOpen })),
    "vantry-view-full-fanned": cardView("full", "fanned"),
    "vantry-view-full-stacked": cardView("full", "stacked"),
    "vantry-view-mini-fanned": cardView("mini", "fanned"),
    "vantry-view-mini-stacked": cardView("mini", "stacked"),
    "vantry-view-compact-fanned": cardView("compact", "fanned"),
    "vantry-view-compact-stacked": cardView("compact", "stacked"),
    "vantry-view-cycle-height": () => patchView((v) => ({ cardHeight: heightCycle[v.cardHeight] })),
    "vantry-view-height-up": () => patchView((v) => ({ cardHeight: heightUp(v.cardHeight) })),
    "vantry-view-height-down": () => patchView((v) => ({ cardHeight: heightDown(v.cardHeight) })),
    "vantry-view-spread-fan": () => t().cardView.setCardSpread("fanned"),
    "vantry-view-spread-stack": () => t().cardView.setCardSpread("stacked"),
    "vantry-view-waveform": () => patchView((v) => ({ waveformOpen: !v.waveformOpen })),
    "vantry-add-track": () => {
      if (!t().chapterView) t().boardHandlers["vantry-add-track"]?.();
    },
    "vantry-add-character": quickAdd("character"),
    "vantry-add-location": quickAdd("location"),
    "vantry-add-pp": quickAdd("pp"),
    "vantry-add-sq": quickAdd("sq"),
    "vantry-add-kn": quickAdd("kn"),
    "vantry-char-profiles": () => togglePanel("char", "partial"),
    "vantry-char-profiles-full": () => {
      const { panels } = t();
      panels.openSidePanel("char", "partial");
      panels.openCharacterCanvas();
    },
    "vantry-cmm-matrix": () => openCastView(t().panels, "matrix"),
    "vantry-cmm-perceptions": () => openCastView(t().panels, "focus"),
    "vantry-cmm-tree": () => openCastView(t().panels, "tree"),
  };
  for (const event of boardChangingEvents) {
    if (event !== "vantry-add-track") needsProject[event] = board(event);
  }

  const always: Record<string, Handler> = {
    "vantry-file-new": () => void t().files.newProjectGuarded(),
    "vantry-file-open": () => t().open(),
    "vantry-file-import": () => t().toolbar.importOutline?.(),
    "vantry-sign-out": () => t().commands.signOut?.(),
    "vantry-toggle-dark-mode": () => t().toggleTheme(),
    "vantry-tour": () => t().toolbar.takeTour?.(),
    "vantry-edit-shortcuts": () => t().commands.openShortcutsEditor?.(),
  };
  for (const [event, title] of Object.entries(exampleTitles)) {
    always[event] = () => t().toolbar.examples?.find((example) => example.title === title)?.load();
  }

  const handlers: Record<string, Handler> = { ...always };
  for (const [event, run] of Object.entries(needsProject)) {
    const flush = boardChangingEvents.includes(event);
    handlers[event] = () => {
      if (!t().hasProject) return;
      if (flush) t().flushEditors();
      run();
    };
  }
  return handlers;
}

/** Help › Set Language: the document's language, kept for the next visit. */
function setLanguage(detail: unknown): void {
  if (typeof detail !== "string" || detail === "") return;
  document.documentElement.lang = detail;
  localStorage.setItem(spellLanguageKey, detail);
}

export function restoreLanguage(): void {
  document.documentElement.lang = localStorage.getItem(spellLanguageKey) ?? defaultSpellLanguage;
}

function openReports(targets: () => MenuTargets, detail: unknown): void {
  if (!targets().hasProject) return;
  targets().commands.openReports?.(typeof detail === "string" && detail !== "" ? detail : null);
}

/** Adds a window listener for every menu event; the function returned removes exactly those. */
export function listenForMenuEvents(
  handlers: Readonly<Record<string, Handler>>,
  targets: () => MenuTargets,
  target: Window = window,
): () => void {
  const listeners: [string, EventListener][] = plannerMenuEvents.map((event) => [event, () => handlers[event]?.()]);
  listeners.push([setLanguageEvent, (e) => setLanguage((e as CustomEvent<unknown>).detail)]);
  listeners.push([openReportsEvent, (e) => openReports(targets, (e as CustomEvent<unknown>).detail)]);
  for (const [event, listener] of listeners) target.addEventListener(event, listener);
  return () => {
    for (const [event, listener] of listeners) target.removeEventListener(event, listener);
  };
}
