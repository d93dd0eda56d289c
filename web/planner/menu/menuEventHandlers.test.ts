import { afterEach, describe, expect, it } from "vitest";
import { createSidePanels, type SidePanels } from "../panels/sidePanels";
import { createPageView, type PageView } from "../panels/pageView";
import { restoreLanguage, spellLanguageKey } from "../commands/plannerActions";
import type { ProjectPhase } from "../commands/heldPresses";
import { listenForMenuEvents, menuEventHandlers, plannerMenuEvents, type MenuTargets } from "./menuEventHandlers";

interface Fakes {
  calls: string[];
  targets: MenuTargets;
  panels: SidePanels;
}

/** Every operation the handlers can reach, each recording its name when called. */
function fakes(options: { project?: ProjectPhase; chapterView?: boolean; view?: Partial<PageView> } = {}): Fakes {
  const calls: string[] = [];
  const rec = (name: string) => () => {
    calls.push(name);
  };
  const recAsync = (name: string) => async () => {
    calls.push(name);
  };
  const panels = createSidePanels();
  const recordedPanels: SidePanels = {
    ...panels,
    openSidePanel: (kind, state) => {
      calls.push(`open ${kind} ${state ?? "full"}`);
      panels.openSidePanel(kind, state);
    },
    closeSidePanel: (kind) => {
      calls.push(`close ${kind}`);
      panels.closeSidePanel(kind);
    },
    openCharacterCanvas: () => {
      calls.push("open char canvas");
      panels.openCharacterCanvas();
    },
  };
  const view = createPageView({ ...createPageView().get(), cardHeight: "mini", ...options.view });
  const recordedView = { ...view, patch: (patch: Partial<PageView>) => (calls.push(`view ${JSON.stringify(patch)}`), view.patch(patch)) };
  const targets: MenuTargets = {
    project: options.project ?? "open",
    holdUntilOpen: () => calls.push("held"),
    chapterView: options.chapterView ?? false,
    files: {
      newProjectGuarded: recAsync("newProjectGuarded"),
      saveProject: recAsync("saveProject"),
      saveProjectAs: recAsync("saveProjectAs"),
      closeProject: recAsync("closeProject"),
    },
    open: rec("open"),
    flushEditors: rec("flush"),
    toggleTheme: rec("toggleTheme"),
    board: {
      insertBeatBefore: rec("add-beat-before"),
      insertBeatAfter: rec("add-beat-after"),
      addBeatToStack: rec("add-beat-to-stack"),
      addTrack: rec("add-track"),
      clearTrack: rec("clear-track"),
      clearAll: rec("clear-all"),
      transformTitles: (to) => calls.push(`titles-${to}`),
    },
    toolbar: {
      importOutline: rec("importOutline"),
      saveForCollaboration: rec("saveForCollaboration"),
      mergeStory: rec("mergeStory"),
      openExport: rec("openExport"),
      takeTour: rec("takeTour"),
      templates: {
        open: false,
        toggle: rec("templates toggle"),
        structures: rec("templates structures"),
        stackTemplates: rec("templates scene"),
        tropes: rec("templates tropes"),
        saveAsTemplate: rec("templates save"),
      },
      examples: ["Plotvane Tour", "1984", "Hamlet", "The Wizard of Oz"].map((title) => ({
        title,
        label: title,
        caption: "",
        load: rec(`example ${title}`),
      })),
      snapshots: { count: 0, toggle: rec("snapshots") },
      history: { count: 0, toggle: rec("history") },
    },
    cardView: {
      setCardView: (h, s) => calls.push(`cardView ${h} ${s}`),
      setCardSpread: (s) => calls.push(`spread ${s}`),
    },
    view: recordedView,
    panels: recordedPanels,
    commands: {
      signOut: rec("signOut"),
      openStoryBible: rec("storyBible"),
      openBeatFilter: rec("beatFilter"),
      openShortcutsEditor: rec("shortcutsEditor"),
      openQuickAdd: (kind, name) => calls.push(`quickAdd ${kind} "${name}"`),
      toggleNotesPanel: rec("toggleNotes"),
      openReports: (id) => calls.push(`reports ${id}`),
    },
  };
  return { calls, targets, panels };
}

const flushed = (name: string) => ["flush", name];

// What one event does with a project open and every operation there.
const cases: [string, string[]][] = [
  ["vantry-file-new", ["newProjectGuarded"]],
  ["vantry-file-open", ["open"]],
  ["vantry-file-import", ["importOutline"]],
  ["vantry-file-save", ["saveProject"]],
  ["vantry-file-save-as", ["saveProjectAs"]],
  ["vantry-file-save-collab", ["saveForCollaboration"]],
  ["vantry-file-merge", ["mergeStory"]],
  ["vantry-file-export", ["openExport"]],
  ["vantry-file-bible", ["storyBible"]],
  ["vantry-file-close", ["closeProject"]],
  ["vantry-sign-out", ["signOut"]],
  ["vantry-toggle-dark-mode", ["toggleTheme"]],
  ["vantry-filter-matrix", ["beatFilter"]],
  ["vantry-demo-glass-key", ["example Plotvane Tour"]],
  ["vantry-demo-1984", ["example 1984"]],
  ["vantry-demo-hamlet", ["example Hamlet"]],
  ["vantry-demo-oz", ["example The Wizard of Oz"]],
  ["vantry-tour", ["takeTour"]],
  ["vantry-snapshots", ["snapshots"]],
  ["vantry-history", ["history"]],
  ["vantry-clear-track", flushed("clear-track")],
  ["vantry-clear-all", flushed("clear-all")],
  ["vantry-titles-strip", flushed("titles-strip")],
  ["vantry-titles-sentence", flushed("titles-sentence")],
  ["vantry-titles-title", flushed("titles-title")],
  ["vantry-titles-upper", flushed("titles-upper")],
  ["vantry-tmpl-structures", ["templates structures"]],
  ["vantry-tmpl-scene", ["templates scene"]],
  ["vantry-tmpl-tropes", ["templates tropes"]],
  ["vantry-tmpl-save", ["templates save"]],
  ["vantry-probe-search", ["open probe full"]],
  ["vantry-edit-shortcuts", ["shortcutsEditor"]],
  ["vantry-view-locations", ["open location partial"]],
  ["vantry-view-sq", ["open sq full"]],
  ["vantry-view-kn", ["open kn full"]],
  ["vantry-view-pp", ["open pp full"]],
  ["vantry-view-timeline", ["open timeline full"]],
  ["vantry-view-wc", ["open wordcount full"]],
  ["vantry-view-notes", ["toggleNotes"]],
  ["vantry-view-pomodoro", ["open sprint full"]],
  ["vantry-view-starter-beats", ['view {"starterBeatsOpen":false}']],
  ["vantry-view-full-fanned", ["cardView full fanned"]],
  ["vantry-view-full-stacked", ["cardView full stacked"]],
  ["vantry-view-mini-fanned", ["cardView mini fanned"]],
  ["vantry-view-mini-stacked", ["cardView mini stacked"]],
  ["vantry-view-compact-fanned", ["cardView compact fanned"]],
  ["vantry-view-compact-stacked", ["cardView compact stacked"]],
  ["vantry-view-cycle-height", ['view {"cardHeight":"compact"}']],
  ["vantry-view-height-up", ['view {"cardHeight":"full"}']],
  ["vantry-view-height-down", ['view {"cardHeight":"compact"}']],
  ["vantry-view-spread-fan", ["spread fanned"]],
  ["vantry-view-spread-stack", ["spread stacked"]],
  ["vantry-view-waveform", ['view {"waveformOpen":false}']],
  ["vantry-add-track", flushed("add-track")],
  ["vantry-add-character", ['quickAdd character ""']],
  ["vantry-add-location", ['quickAdd location ""']],
  ["vantry-add-pp", ['quickAdd pp ""']],
  ["vantry-add-sq", ['quickAdd sq ""']],
  ["vantry-add-kn", ['quickAdd kn ""']],
  ["vantry-add-beat-before", flushed("add-beat-before")],
  ["vantry-add-beat-after", flushed("add-beat-after")],
  ["vantry-add-beat-to-stack", flushed("add-beat-to-stack")],
  ["vantry-char-profiles", ["open char partial"]],
  ["vantry-char-profiles-full", ["open char partial", "open char canvas"]],
  ["vantry-cmm-matrix", ["open cmm full"]],
  ["vantry-cmm-perceptions", ["open cmm full"]],
  ["vantry-cmm-tree", ["open cmm full"]],
];

// The items that still act on the start screen.
const withoutProject = new Set([
  "vantry-file-new", "vantry-file-open", "vantry-file-import", "vantry-sign-out", "vantry-toggle-dark-mode",
  "vantry-demo-glass-key", "vantry-demo-1984", "vantry-demo-hamlet", "vantry-demo-oz", "vantry-tour",
  "vantry-edit-shortcuts",
]);

const fire = (event: string, detail?: string) => window.dispatchEvent(new CustomEvent(event, { detail }));

function listening(f: Fakes): () => void {
  return listenForMenuEvents(menuEventHandlers(() => f.targets), () => f.targets);
}

describe("menu event handlers", () => {
  afterEach(() => {
    localStorage.clear();
    document.documentElement.removeAttribute("lang");
  });

  it("has one handler for every event of the list, and the table covers the list", () => {
    expect(Object.keys(menuEventHandlers(() => fakes().targets)).sort()).toEqual([...plannerMenuEvents].sort());
    expect(cases.map(([event]) => event).sort()).toEqual([...plannerMenuEvents].sort());
  });

  it.each(cases)("%s calls its operation once", (event, expected) => {
    const f = fakes();
    const stop = listening(f);
    fire(event);
    stop();
    fire(event);
    expect(f.calls).toEqual(expected);
  });

  it.each(cases)("%s on the start screen", (event, expected) => {
    const f = fakes({ project: "none" });
    const stop = listening(f);
    fire(event);
    stop();
    expect(f.calls).toEqual(withoutProject.has(event) ? expected : []);
  });

  it("reads the page as it is when the event arrives", () => {
    const f = fakes();
    const stop = listening(f);
    f.targets.chapterView = true;
    fire("vantry-add-track");
    expect(f.calls).toEqual(["flush"]);
    f.targets.chapterView = false;
    f.targets.project = "none";
    fire("vantry-file-save");
    expect(f.calls).toEqual(["flush"]);
    stop();
  });

  it("a toggle after the panel closed itself opens it again; while open it closes", () => {
    const f = fakes();
    const stop = listening(f);
    fire("vantry-view-sq");
    f.panels.closeSidePanel("sq");
    fire("vantry-view-sq");
    fire("vantry-view-sq");
    fire("vantry-view-pomodoro");
    fire("vantry-view-pomodoro");
    stop();
    expect(f.calls).toEqual(["open sq full", "open sq full", "close sq", "open sprint full", "close sprint"]);
    expect(f.panels.get().sq).toBe("closed");
  });

  it("the location and character items close the panel from any open state", () => {
    const f = fakes();
    const stop = listening(f);
    f.panels.openSidePanel("location", "full");
    f.panels.openSidePanel("char", "full");
    fire("vantry-view-locations");
    fire("vantry-char-profiles");
    stop();
    expect(f.calls).toEqual(["close location", "close char"]);
  });

  it("an example title not in the catalogue does nothing", () => {
    const f = fakes();
    f.targets.toolbar = { ...f.targets.toolbar, examples: f.targets.toolbar.examples?.filter((e) => e.title !== "Hamlet") };
    const stop = listening(f);
    fire("vantry-demo-hamlet");
    stop();
    expect(f.calls).toEqual([]);
  });

  it.each([
    ["diff", ["reports diff"]],
    ["no-such-report", ["reports no-such-report"]],
    [undefined, ["reports null"]],
    ["", ["reports null"]],
  ])("reports with detail %s", (detail, expected) => {
    const f = fakes();
    const stop = listening(f);
    fire("vantry-open-reports", detail);
    stop();
    fire("vantry-open-reports", detail);
    expect(f.calls).toEqual(expected);
  });

  it("reports do nothing on the start screen", () => {
    const f = fakes({ project: "none" });
    const stop = listening(f);
    fire("vantry-open-reports", "diff");
    stop();
    expect(f.calls).toEqual([]);
  });

  it("sets the document language and keeps it for the next visit", () => {
    restoreLanguage();
    expect(document.documentElement.lang).toBe("en-GB");
    const f = fakes({ project: "none" });
    const stop = listening(f);
    fire("vantry-set-language", "en-US");
    stop();
    fire("vantry-set-language", "en-GB");
    expect(document.documentElement.lang).toBe("en-US");
    expect(localStorage.getItem(spellLanguageKey)).toBe("en-US");
    document.documentElement.lang = "";
    restoreLanguage();
    expect(document.documentElement.lang).toBe("en-US");
  });
});
