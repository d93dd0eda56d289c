// The panel icon bar: which icons there are, in which order, and what each
// shows (tooltip, highlight, badge) for the panels' current state. The
// compact strip and the "More panels" popover draw from the same faces.

export type PanelIconKey =
  | "char" | "cmm" | "arc" | "location" | "sq" | "pp" | "kn" | "timeline"
  | "templates" | "notes" | "wordcount" | "sprint" | "probe" | "filter" | "dashboard";

export type PanelOpenState = "closed" | "partial" | "full";

/** What the icons reflect: the panels' open states and the counts their badges show. */
export interface PanelFacts {
  character: PanelOpenState;
  characterFilters: number;
  matrixOpen: boolean;
  matrixLinks: number;
  arcsOpen: boolean;
  location: PanelOpenState;
  locationFilterSet: boolean;
  questionsOpen: boolean;
  openQuestions: number;
  plantsOpen: boolean;
  openPlants: number;
  knowledgeOpen: boolean;
  timelineOpen: boolean;
  templatesOpen: boolean;
  notesOpen: boolean;
  stickyNotes: number;
  wordCountOpen: boolean;
  sprintOpen: boolean;
  sprintRunning: boolean;
  probeOpen: boolean;
  activeFilters: number;
}

export interface PanelIconFace {
  key: PanelIconKey;
  /** The name on the "More panels" tile. */
  label: string;
  glyph: string;
  tooltip: string;
  active: boolean;
  /** Shown when above zero. */
  badge: number;
  /** A marker without a number: the location filter, a running sprint. */
  dot: boolean;
  tour?: string;
}

const toggleTip = (open: boolean, name: string, closeName = `Close ${name}`) => (open ? closeName : `Open ${name}`);

/** `hint.probe` is the probe's bare key hint ("Ctrl+K"); the tooltip puts it in parentheses. */
export function panelIconFaces(f: PanelFacts, hint: { probe: string }): Record<PanelIconKey, PanelIconFace> {
  const face = (key: PanelIconKey, label: string, glyph: string, rest: Partial<PanelIconFace> & { tooltip: string; active: boolean }) =>
    ({ key, label, glyph, badge: 0, dot: false, ...rest });
  const characterActive = f.character !== "closed" || f.characterFilters > 0;
  const locationTips: Record<PanelOpenState, string> = {
    closed: "Open Location Engine",
    partial: "Expand Location Engine",
    full: "Close Location Engine",
  };
  return {
    char: face("char", "Characters", "☺", {
      tooltip: f.character === "closed" ? "Open Character Engine" : "Close Character Engine",
      active: characterActive,
      badge: f.characterFilters,
      tour: "btn-char-engine",
    }),
    cmm: face("cmm", "Motivation", "⇄", {
      tooltip: "Character Motivation Matrix — compare psychologies and generate beats",
      active: f.matrixOpen,
      badge: f.matrixLinks,
      tour: "btn-cmm",
    }),
    arc: face("arc", "Arcs", "◠", { tooltip: "Arcs — every element's arc in one view", active: f.arcsOpen }),
    location: face("location", "Locations", "⌂", {
      tooltip: locationTips[f.location],
      active: f.location !== "closed" || f.locationFilterSet,
      dot: f.locationFilterSet,
      tour: "btn-loc-engine",
    }),
    sq: face("sq", "Questions", "?", {
      tooltip: toggleTip(f.questionsOpen, "Story Questions"),
      active: f.questionsOpen,
      badge: f.openQuestions,
      tour: "btn-story-questions",
    }),
    pp: face("pp", "Plant & Payoff", "✿", {
      tooltip: toggleTip(f.plantsOpen, "Plant & Payoff"),
      active: f.plantsOpen,
      badge: f.openPlants,
      tour: "btn-plants",
    }),
    kn: face("kn", "Knowledge", "✦", {
      tooltip: f.knowledgeOpen ? "Close Story Knowledge" : "Story Knowledge",
      active: f.knowledgeOpen,
    }),
    timeline: face("timeline", "Timeline", "⋯", {
      tooltip: f.timelineOpen ? "Close Story Timeline" : "Story Timeline",
      active: f.timelineOpen,
    }),
    templates: face("templates", "Templates", "▦", {
      tooltip: f.templatesOpen ? "Close Templates" : "Structure Arcs, Tropes and Stem Templates",
      active: f.templatesOpen,
      tour: "btn-templates",
    }),
    notes: face("notes", "Notes", "✎", {
      tooltip: f.notesOpen ? "Close Notes" : `Notes (${f.stickyNotes})`,
      active: f.notesOpen,
      badge: f.stickyNotes,
      tour: "btn-notes",
    }),
    wordcount: face("wordcount", "Word Count", "#", { tooltip: "Word Count", active: f.wordCountOpen, tour: "btn-wordcount" }),
    sprint: face("sprint", "Sprint", "◷", {
      tooltip: toggleTip(f.sprintOpen, "Sprint Timer"),
      active: f.sprintOpen,
      dot: f.sprintRunning,
      tour: "btn-sprint",
    }),
    probe: face("probe", "Probe", "⌕", {
      tooltip: `Probe your tracks — search scenes by title, notes, characters, location or colour (${hint.probe})`,
      active: f.probeOpen,
      tour: "btn-probe",
    }),
    filter: face("filter", "Filter", "⏚", {
      tooltip: "Filter beats — characters, locations, status, act, colour, arcs",
      active: f.activeFilters > 0,
      badge: f.activeFilters,
    }),
    dashboard: face("dashboard", "Dashboard", "▣", {
      tooltip: "Open Dashboard — all panels in a second window",
      active: false,
      tour: "btn-dash",
    }),
  };
}

/** The full bar; null stands for a divider. */
export const fullBarOrder: readonly (PanelIconKey | null)[] = [
  "char", "cmm", "arc", "location", "sq", "pp", "kn", "timeline", null,
  "templates", "notes", "wordcount", "sprint", "probe", "filter", null, "dashboard",
];

const stripCandidates: readonly PanelIconKey[] = ["char", "cmm", "arc", "location", "sq", "pp", "kn"];

/** The compact strip: the first `count` of char … kn, then always notes and probe. */
export function stripIcons(count: number): PanelIconKey[] {
  return [...stripCandidates.slice(0, Math.max(0, count)), "notes", "probe"];
}

/** The "More panels" badge: active icons the strip hides, plus the open timeline, templates, word count and sprint. */
export function morePanelsBadge(faces: Record<PanelIconKey, PanelIconFace>, count: number): number {
  const shown = new Set(stripIcons(count));
  const hiddenActive = stripCandidates.filter((key) => !shown.has(key) && faces[key].active).length;
  const alwaysCounted = (["timeline", "templates", "wordcount", "sprint"] as const).filter((key) => faces[key].active).length;
  return hiddenActive + alwaysCounted;
}

export const morePanelsSections: readonly { title: string; keys: readonly PanelIconKey[] }[] = [
  { title: "Story Architecture", keys: ["char", "cmm", "arc", "location", "sq", "pp", "kn", "timeline", "templates"] },
  { title: "Tools & Analysis", keys: ["wordcount", "sprint", "filter", "dashboard"] },
];

/** Where the Location Engine goes on a click: closed → partial → full → closed. */
export function nextLocationState(state: PanelOpenState): PanelOpenState {
  return state === "closed" ? "partial" : state === "partial" ? "full" : "closed";
}
