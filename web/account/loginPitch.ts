/** The side panel of the sign-in and registration pages; the label is shown in capitals. */
export interface LoginPitch {
  label: string;
  headline: string;
  description: string;
  bullets: readonly string[];
  /** The panel's button; the planner overview has none. */
  cta?: string;
  ctaHref?: string;
}

const signUp = { cta: "Create free account", ctaHref: "/register" } as const;

/** The panel for each place that sends a signed-out reader to sign in, by `from`. */
const LOGIN_PITCHES: Readonly<Record<string, LoginPitch>> = {
  atlas: {
    label: "STORY ATLAS",
    headline: "Unlock 200+ Intermediate & Advanced technique cards.",
    description:
      "Beginner techniques are just the start. Create a free account to access the full depth of craft across all four story stages.",
    bullets: [
      "Intermediate & Advanced techniques across all stages",
      "Development, Structure, Refining & Polishing",
      "Over 700 techniques total with favourites",
      "Filter by craft lens, difficulty & scene goal",
    ],
    ...signUp,
  },
  clinic: {
    label: "THE CLINIC",
    headline: "Diagnose exactly what's wrong with your story.",
    description:
      "The Clinic maps your story problems directly to the technique cards that fix them. A diagnostic tool unlike anything else.",
    bullets: [
      "Search by symptom — not by technique name",
      "Identifies structural, character & pacing problems",
      "Linked directly to targeted technique cards",
      "Covers plot, voice, tension, character arc & more",
    ],
    ...signUp,
  },
  constellation: {
    label: "CONSTELLATIONS",
    headline: "See how techniques connect across your story.",
    description:
      "Constellations reveals relationships between techniques — helping you build a coherent personal craft vocabulary.",
    bullets: [
      "Visual technique relationship maps",
      "Discover unexpected craft connections",
      "Explore by theme, lens or story stage",
      "Build a framework that works for you",
    ],
    ...signUp,
  },
  study: {
    label: "STUDY MODE",
    headline: "Learn techniques through focused study sessions.",
    description:
      "Study Mode helps you internalise technique cards one at a time — building a craft vocabulary that stays with you.",
    bullets: [
      "Focused card-by-card study sessions",
      "Filter by stage, lens or difficulty",
      "Works across all 700+ techniques",
      "Build a personal craft library over time",
    ],
    ...signUp,
  },
  index: {
    label: "THE INDEX",
    headline: "Search and browse all 700+ technique cards.",
    description:
      "The Index is the complete searchable library — filter, sort and explore every technique in the database.",
    bullets: [
      "Full-text search across all techniques",
      "Filter by craft lens, stage & difficulty",
      "See the entire library in one place",
      "Save favourites as you explore",
    ],
    ...signUp,
  },
};

/** The planner's own panel, beside registration and beside sign-in when no place asked. */
export const PLANNER_OVERVIEW: LoginPitch = {
  label: "Quillarc Planner",
  headline: "The structural layer your writing has been missing.",
  description:
    "Map your scenes visually, track pacing across acts, and diagnose structural problems before they derail your draft.",
  bullets: [
    "Linear and Non-Linear Arrangements",
    "Over 700 Writing Technique Cards with favourites",
    "16 Structure Story Arcs and 61 Character Arcs",
    "Over 500 Genre Scene Template Starters",
    "Story Atlas, The Clinic and Constellations",
    "Plot, Character, Location and Theme Tracking",
    "Heat Maps. Cadence and Tension Waveforms",
    "Pomodoro Sprint Timers and Advanced Word Counts",
  ],
};

/** The sign-in page's panel for `from`; an unknown or missing place gets the planner overview. */
export function loginPitchFor(from: string | null): LoginPitch {
  return from !== null && Object.hasOwn(LOGIN_PITCHES, from) ? LOGIN_PITCHES[from] : PLANNER_OVERVIEW;
}
