// The book's shape and texture: the rows laid over a story template, the
// techniques on the rows with their runs, and the sensory words per sense.

import type { CardId } from "../records/cardIdentity";
import { senseKinds, type SenseKind } from "../records/palettes";
import type { SenseCounts } from "./reportModel";
import type { SceneRow } from "./sceneRows";

export interface StoryShape {
  key: string;
  name: string;
  beats: readonly (readonly [string, number])[];
}

export const storyShapes: readonly StoryShape[] = [
  {
    key: "stc",
    name: "Save the Cat",
    beats: [
      ["Opening Image", 0.01],
      ["Theme Stated", 0.05],
      ["Set-Up", 0.1],
      ["Catalyst", 0.12],
      ["Debate", 0.18],
      ["Break into Two", 0.2],
      ["B Story", 0.22],
      ["Fun and Games", 0.3],
      ["Midpoint", 0.5],
      ["Bad Guys Close In", 0.6],
      ["All Is Lost", 0.75],
      ["Dark Night of the Soul", 0.8],
      ["Break into Three", 0.85],
      ["Finale", 0.92],
      ["Final Image", 0.99],
    ],
  },
  {
    key: "hj",
    name: "Hero's Journey",
    beats: [
      ["Ordinary World", 0.04],
      ["Call to Adventure", 0.1],
      ["Refusal of the Call", 0.14],
      ["Meeting the Mentor", 0.18],
      ["Crossing the Threshold", 0.24],
      ["Tests, Allies, Enemies", 0.38],
      ["Approach", 0.5],
      ["The Ordeal", 0.62],
      ["Reward", 0.7],
      ["The Road Back", 0.8],
      ["Resurrection", 0.9],
      ["Return with the Elixir", 0.98],
    ],
  },
  {
    key: "circle",
    name: "Story Circle",
    beats: [
      ["You (comfort)", 0.05],
      ["Need", 0.16],
      ["Go (cross)", 0.3],
      ["Search", 0.45],
      ["Find", 0.6],
      ["Take (pay)", 0.72],
      ["Return", 0.85],
      ["Change", 0.97],
    ],
  },
];

/** How far from its expected row a beat looks for a developed scene. */
export const beatWindow = (rows: number) => Math.max(1, Math.ceil(0.06 * rows));

const defaultTitle = /^Scene \d+$/;

/** A row with a title of the writer's own, or any part of its purpose. */
export const isDeveloped = (row: SceneRow) =>
  !defaultTitle.test(row.title) || !!(row.purpose.goal || row.purpose.conflict || row.purpose.outcome);

export interface BeatMatch {
  label: string;
  target: number;
  /** The developed row nearest the target, or null. */
  row: number | null;
}

export function matchBeats(rows: readonly SceneRow[], shape: StoryShape): { beats: BeatMatch[]; covered: number; fit: number } {
  const n = rows.length;
  const window = beatWindow(n);
  const beats = shape.beats.map(([label, fraction]) => {
    const target = Math.round(fraction * (n - 1));
    for (let k = 0; k <= window; k++) {
      for (const at of k === 0 ? [target] : [target - k, target + k]) {
        if (at >= 0 && at < n && isDeveloped(rows[at])) return { label, target, row: at };
      }
    }
    return { label, target, row: null };
  });
  const covered = beats.filter((beat) => beat.row !== null).length;
  return { beats, covered, fit: Math.round((covered / beats.length) * 100) };
}

/**
 * A beat's name or a scene's title reduced to the words that name the beat:
 * the part before a dash or a bracket ("You — A character in a zone of
 * comfort", "You (comfort)"), in lower case, without punctuation or the
 * little words the catalogue's and the report's names differ by.
 */
function beatWords(text: string): string[] {
  return text
    .split(/[—(]/)[0]
    .toLowerCase()
    .replace(/&/g, " ")
    .split(/[^\p{L}\p{N}]+/u)
    .filter((word) => word && word !== "the" && word !== "and");
}

const wordsOfNames = new WeakMap<readonly string[], string[][]>();
/** The words of each name, split once per list of names (a long book has thousands). */
function wordsOf(names: readonly string[]): string[][] {
  if (!wordsOfNames.has(names)) wordsOfNames.set(names, names.map(beatWords));
  return wordsOfNames.get(names)!;
}

/** Whether one name's words begin the other's ("Approach" and "Approach to the Cave"). */
function namesBeat(beat: readonly string[], name: readonly string[]): boolean {
  const [short, long] = beat.length <= name.length ? [beat, name] : [name, beat];
  return short.length > 0 && short.every((word, k) => long[k] === word);
}

/**
 * Whether the board is laid out on the shape: at least half of its beats
 * name a scene or an act of the board, as a board made from the template
 * or planned against it does. A fit is scored only for such a board: any
 * board whose scenes all have titles would otherwise fit every shape.
 */
export function followsShape(names: readonly string[], shape: StoryShape): boolean {
  const named = wordsOf(names);
  const beats = shape.beats.filter(([label]) => {
    const words = beatWords(label);
    return named.some((name) => namesBeat(words, name));
  });
  return beats.length * 2 >= shape.beats.length;
}

export interface CardInfo {
  name: string;
  categoryName: string | null;
}

export interface Cluster {
  name: string;
  /** Row position of the first row. */
  first: number;
  length: number;
}

/** Runs of three or more rows in a row with the same card. */
export function techniqueClusters(rows: readonly SceneRow[], card: (id: CardId) => CardInfo | undefined): Cluster[] {
  const clusters: Cluster[] = [];
  let start = 0;
  for (let k = 1; k <= rows.length; k++) {
    if (k < rows.length && rows[k].tech === rows[start].tech) continue;
    const tech = rows[start].tech;
    const info = tech === null ? undefined : card(tech);
    if (k - start >= 3 && info) clusters.push({ name: info.name, first: start, length: k - start });
    start = k;
  }
  return clusters;
}

const counted = (names: readonly string[]) => {
  const counts = new Map<string, number>();
  for (const name of names) counts.set(name, (counts.get(name) ?? 0) + 1);
  return [...counts].map(([name, count]) => ({ name, count })).sort((a, b) => b.count - a.count);
};

export function craftStats(rows: readonly SceneRow[], card: (id: CardId) => CardInfo | undefined) {
  const used = rows.filter((row) => row.tech !== null);
  const infos = used.map((row) => card(row.tech!));
  const names = infos.map((info, k) => info?.name || `Card ${used[k].tech}`);
  const techniques = counted(names);
  return {
    used: used.length,
    categories: counted(infos.map((info) => info?.categoryName || "Uncategorised")),
    techniques,
    top: techniques.slice(0, 12),
    unique: techniques.length,
    variety: used.length > 0 ? techniques.length / used.length : 0,
    clusters: techniqueClusters(rows, card),
  };
}

interface SenseTotal {
  key: SenseKind;
  label: string;
  color: string;
  total: number;
}

/** Totals per sense, most first (ties in the senses' own order), and the written rows with none. */
export function sensoryStats(rows: readonly SceneRow[], senses: SenseCounts) {
  const totals: SenseTotal[] = senseKinds
    .map((sense) => ({ ...sense, total: senses[sense.key].reduce((sum, n) => sum + n, 0) }))
    .sort((a, b) => b.total - a.total);
  const grand = totals.reduce((sum, sense) => sum + sense.total, 0);
  const dry = rows.map((row, k) => ({ row, k })).filter(({ row, k }) => row.words > 0 && senseKinds.every(({ key }) => !senses[key][k]));
  return { totals, grand, dominant: totals[0], quietest: totals[totals.length - 1], dry: dry.map(({ k }) => k) };
}
