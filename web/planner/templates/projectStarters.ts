// The starting structures the New Project dialog offers, grouped by kind of
// work. Read-only catalogue data.

export type ProjectKindId = "empty" | "fiction" | "series" | "scriptwriting" | "nonfiction" | "game";

export const projectKinds: readonly { id: ProjectKindId; label: string }[] = [
  { id: "empty", label: "Empty" },
  { id: "fiction", label: "Fiction" },
  { id: "series", label: "Series" },
  { id: "scriptwriting", label: "Scriptwriting" },
  { id: "nonfiction", label: "Non-Fiction" },
  { id: "game", label: "Game Narrative" },
];

export interface StarterTrack {
  name: string;
  slotCount: number;
  actMarkers: readonly number[];
  actLabels: readonly string[];
  slotTitles?: readonly string[];
}

export interface ProjectStarter {
  id: string;
  name: string;
  category: ProjectKindId;
  description: string;
  slotCount: number;
  actMarkers: readonly number[];
  actLabels: readonly string[];
  wordCountHint?: string;
  slotTitles?: readonly string[];
  tracks?: readonly StarterTrack[];
}

const threeActs = ["Act 1", "Act 2", "Act 3"];
const books = (names: readonly string[], slotCount: 12 | 10): StarterTrack[] =>
  names.map((name) => ({ name, slotCount, actMarkers: slotCount === 12 ? [4, 8] : [3, 7], actLabels: threeActs }));
const numbered = (prefix: string, count: number) => Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`);

export const projectStarters: readonly ProjectStarter[] = [
  { id: "blank", name: "Blank", category: "empty", slotCount: 1, actMarkers: [], actLabels: [], description: "A clean slate with no pre-set structure." },
  {
    id: "novel-3act", name: "Novel — Three-Act", category: "fiction", slotCount: 30, actMarkers: [8, 23],
    actLabels: ["Act 1 — Setup", "Act 2 — Confrontation", "Act 3 — Resolution"], wordCountHint: "70k–100k words",
    description: "Classic setup, confrontation, resolution. 30 scenes across three proportional acts.",
  },
  {
    id: "novel-4act", name: "Novel — Four-Act", category: "fiction", slotCount: 32, actMarkers: [8, 16, 24],
    actLabels: ["Act 1 — Setup", "Act 2 — Rising Action", "Act 3 — Crisis", "Act 4 — Resolution"], wordCountHint: "70k–100k words",
    description: "Adds a midpoint crisis that escalates the stakes. 32 scenes in equal quarters.",
  },
  {
    id: "novel-save-the-cat", name: "Novel — Save the Cat", category: "fiction", slotCount: 15, actMarkers: [3, 9, 13],
    actLabels: ["Setup", "Response", "Attack", "Resolution"], wordCountHint: "80k–110k words",
    description: "Fifteen named beats, from Opening Image to Closing Image. Each scene slot is one beat of the story.",
    slotTitles: [
      "Opening Image", "Theme Stated", "Setup", "Catalyst", "Debate", "Break into Two", "B Story", "Fun & Games", "Midpoint",
      "Bad Guys Close In", "All Is Lost", "Dark Night of the Soul", "Break into Three", "Finale", "Closing Image",
    ],
  },
  {
    id: "novel-heros-journey", name: "Hero's Journey", category: "fiction", slotCount: 12, actMarkers: [4, 9],
    actLabels: ["Departure", "Initiation", "Return"], wordCountHint: "80k–110k words",
    description: "The monomyth in 12 named stages, from the Ordinary World through Departure, Initiation and Return.",
    slotTitles: [
      "Ordinary World", "Call to Adventure", "Refusal of the Call", "Meeting the Mentor", "Crossing the Threshold",
      "Tests, Allies & Enemies", "Approach to the Inmost Cave", "The Ordeal", "Reward (Seizing the Sword)", "The Road Back",
      "Resurrection", "Return with the Elixir",
    ],
  },
  {
    id: "story-circle", name: "Story Circle", category: "fiction", slotCount: 8, actMarkers: [2, 4, 6],
    actLabels: ["You / Need", "Go / Search", "Find / Take", "Return / Change"], wordCountHint: "70k–100k words",
    description: "Eight steps in four quarter-turns: comfort, venture, conquest and return, each step a named slot.",
    slotTitles: ["You", "Need", "Go", "Search", "Find", "Take", "Return", "Change"],
  },
  {
    id: "short-story", name: "Short Story", category: "fiction", slotCount: 8, actMarkers: [4],
    actLabels: ["Rising Action", "Climax & Denouement"], wordCountHint: "1k–15k words",
    description: "Compressed two-act arc. 8 scenes — rising action then climax and denouement.",
  },
  {
    id: "trilogy", name: "Book Trilogy", category: "series", slotCount: 12, actMarkers: [4, 8], actLabels: threeActs,
    wordCountHint: "240k–360k words total", tracks: books(["Book One", "Book Two", "Book Three"], 12),
    description: "Three books as separate tracks, 12 scenes each. Each book has its own three-act structure.",
  },
  {
    id: "series-4vol", name: "Book Series — 4 Volumes", category: "series", slotCount: 10, actMarkers: [3, 7], actLabels: threeActs,
    wordCountHint: "320k–480k words total", tracks: books(["Book One", "Book Two", "Book Three", "Book Four"], 10),
    description: "Four-volume series. Each book is a separate track with 10 scenes and three acts.",
  },
  {
    id: "tv-pilot", name: "TV Pilot", category: "series", slotCount: 8, actMarkers: [1, 3, 5, 7],
    actLabels: ["Teaser", "Act 1", "Act 2", "Act 3", "Tag"], wordCountHint: "45–60 pages",
    description: "Standard US drama pilot. Teaser, three acts, and a tag — 8 sequences.",
  },
  {
    id: "tv-season", name: "TV Season — 10 Episodes", category: "series", slotCount: 50, actMarkers: [5, 10, 15, 20, 25, 30, 35, 40, 45],
    actLabels: numbered("Ep ", 10), wordCountHint: "45–60 pages per episode",
    description: "Full season arc. Each act zone = one episode, 5 scenes each.",
  },
  {
    id: "feature-film", name: "Feature Film", category: "scriptwriting", slotCount: 12, actMarkers: [3, 9],
    actLabels: ["Act One", "Act Two", "Act Three"], wordCountHint: "90–120 pages",
    description: "Three-act feature. 12 sequences — the sequence approach to structural planning.",
  },
  {
    id: "tv-drama-hour", name: "TV Drama — 1 Hour", category: "scriptwriting", slotCount: 7, actMarkers: [1, 2, 3, 4, 5, 6],
    actLabels: ["Teaser", "Act 1", "Act 2", "Act 3", "Act 4", "Act 5", "Tag"], wordCountHint: "45–65 pages",
    description: "US one-hour drama. Teaser, five acts, and a tag. 7 sequences.",
  },
  {
    id: "tv-comedy-halfhour", name: "TV Comedy — Half Hour", category: "scriptwriting", slotCount: 4, actMarkers: [1, 2, 3],
    actLabels: ["Cold Open", "Act 1", "Act 2", "Tag"], wordCountHint: "22–32 pages",
    description: "Sitcom structure. Cold open, two acts, and a tag. 4 sequences.",
  },
  {
    id: "stage-play-2act", name: "Stage Play — Two Acts", category: "scriptwriting", slotCount: 12, actMarkers: [6],
    actLabels: ["Act I", "Act II"], wordCountHint: "80–120 pages",
    description: "Traditional two-act stage structure. 12 scenes split evenly across an interval.",
  },
  {
    id: "documentary", name: "Documentary", category: "scriptwriting", slotCount: 5, actMarkers: [1, 2, 3, 4],
    actLabels: ["Setup", "Stakes", "Turning Point", "Revelation", "Resolution"], wordCountHint: "60–90 pages",
    description: "Five-section documentary arc from setup through revelation to resolution.",
  },
  {
    id: "memoir", name: "Memoir", category: "nonfiction", slotCount: 20, actMarkers: [6, 14],
    actLabels: ["Before", "The Reckoning", "After"], wordCountHint: "60k–90k words",
    description: "Life-change arc. Before, The Reckoning, and After — 20 scenes.",
  },
  {
    id: "narrative-nonfiction", name: "Narrative Non-Fiction", category: "nonfiction", slotCount: 16, actMarkers: [4, 8, 12],
    actLabels: ["Scene-Setting", "Escalation", "Crisis", "Resolution"], wordCountHint: "70k–100k words",
    description: "Four-phase narrative arc for journalism, long-form essays, and reported books.",
  },
  {
    id: "essay-collection", name: "Essay Collection", category: "nonfiction", slotCount: 12, actMarkers: [4, 8],
    actLabels: ["Opening Essays", "Core Arguments", "Closing Essays"], wordCountHint: "50k–80k words",
    description: "Thematically grouped essays. Three zones — opening, core arguments, closing.",
  },
  {
    id: "research-dev", name: "Research & Development", category: "nonfiction", slotCount: 16, actMarkers: [4, 8, 12],
    actLabels: ["Discover", "Synthesise", "Build", "Validate"],
    description: "Phase-based development project. Tracks are phases, not story beats.",
  },
  {
    id: "linear-story-game", name: "Linear Story Game", category: "game", slotCount: 20, actMarkers: [6, 14],
    actLabels: ["Origin", "Escalation", "Finale"], wordCountHint: "30k–80k words",
    description: "Three-act linear narrative. 20 scenes — origin, escalation, finale.",
  },
  {
    id: "open-world", name: "Open World Campaign", category: "game", slotCount: 30, actMarkers: [6, 12, 18, 24],
    actLabels: numbered("Zone ", 5), wordCountHint: "50k–200k words",
    description: "Five zone-based acts. 30 scenes distributed across explorable regions.",
  },
  {
    id: "ttrpg", name: "TTRPG Adventure", category: "game", slotCount: 12, actMarkers: [4, 8],
    actLabels: ["The Hook", "The Journey", "The Confrontation"], wordCountHint: "10k–50k words",
    description: "Tabletop RPG encounter structure. Hook, journey, and confrontation — 12 scenes.",
  },
  {
    id: "visual-novel", name: "Visual Novel", category: "game", slotCount: 15, actMarkers: [6, 9, 12],
    actLabels: ["Common Route", "Route A", "Route B", "True Route"], wordCountHint: "50k–150k words",
    description: "Route-based branching narrative. Common route splits into three distinct paths.",
  },
];
