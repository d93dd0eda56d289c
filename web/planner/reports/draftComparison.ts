// Draft Comparison: the open board against the same board in an earlier
// saved project file. Scenes are keyed by their trimmed, lower-cased title
// (an untitled scene by its slot index), and both sides count the words
// written in the scenes' notes, never their word targets.

import { writtenWords } from "../board/writtenWords";
import { upgradeStoredBoard } from "../records/boardRecord";
import { boardStateFromRecord, type BoardState } from "../records/boardSchema";
import { chapterHeaderCardId } from "../records/cardIdentity";
import type { SceneRow } from "./sceneRows";

interface DraftScene {
  key: string;
  title: string;
  words: number;
}

export interface DraftSnapshot {
  scenes: DraftScene[];
  plants: number;
  questions: number;
  paidOff: number;
  answered: number;
  totalWords: number;
}

export const draftReadError = "That file could not be read as a Quillarc project (.qlrc).";

type JsonObject = Record<string, unknown>;
const isObject = (value: unknown): value is JsonObject => typeof value === "object" && value !== null && !Array.isArray(value);
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function sceneOf(title: unknown, index: number, words: number): DraftScene {
  const own = typeof title === "string" ? title.trim() : "";
  return own ? { key: own.toLowerCase(), title: own, words } : { key: `scene-${index}`, title: `Untitled scene ${index + 1}`, words };
}

function threadCounts(records: { plantPayoffs: unknown; storyQuestions: unknown }) {
  const plants = list(records.plantPayoffs).filter(isObject);
  const questions = list(records.storyQuestions).filter(isObject);
  return {
    plants: plants.length,
    questions: questions.length,
    paidOff: plants.filter((plant) => plant.status === "paid-off").length,
    answered: questions.filter((question) => question.status === "answered").length,
  };
}

/** The board to compare: the one with the open board's id, else the file's active one, else its first. */
function boardOfFile(file: JsonObject, boardId: string | null): unknown {
  const boards = list(file.planners);
  if (boards.length === 0) return file;
  const withId = (id: unknown) => (typeof id === "string" ? boards.find((board) => isObject(board) && board.id === id) : undefined);
  return withId(boardId) ?? withId(file.activeId) ?? boards[0];
}

/** The earlier draft in a project file's text; throws when it is not a project. */
export function readDraftFile(text: string, boardId: string | null): DraftSnapshot {
  const file: unknown = JSON.parse(text);
  if (!isObject(file)) throw new Error("not a project");
  const stored = boardOfFile(file, boardId);
  const board = upgradeStoredBoard(isObject(stored) && stored.id === undefined ? { ...stored, id: "earlier" } : stored);
  if (!board || !isObject(stored)) throw new Error("not a board");
  const state = boardStateFromRecord(board);
  const slotIds = list(stored.slotIds);
  const titles = list(stored.titles);
  const length = Math.max(slotIds.length, titles.length, list(stored.slotWordCounts).length);
  const words = writtenWords(state, Math.max(length, state.slotNotes.length));
  const scenes: DraftScene[] = [];
  for (let i = 0; i < length; i++) {
    if (slotIds[i] === chapterHeaderCardId) continue;
    const stacked = (words.stackActualWordCounts[i] ?? []).reduce<number>((sum, n) => sum + (n ?? 0), 0);
    scenes.push(sceneOf(titles[i], i, (words.slotActualWordCounts[i] ?? 0) + stacked));
  }
  return {
    scenes,
    ...threadCounts({ plantPayoffs: file.plantPayoffs, storyQuestions: file.storyQuestions }),
    totalWords: scenes.reduce((sum, scene) => sum + scene.words, 0),
  };
}

/** The open board as a draft: its rows with their written words. */
export function currentDraft(
  rows: readonly SceneRow[],
  board: Pick<BoardState, "slotTitles">,
  records: { plantPayoffs: unknown; storyQuestions: unknown },
): DraftSnapshot {
  const scenes = rows.map((row) => sceneOf(board.slotTitles[row.i], row.i, row.words));
  return { scenes, ...threadCounts(records), totalWords: scenes.reduce((sum, scene) => sum + scene.words, 0) };
}

interface DraftChange {
  title: string;
  delta: number;
}

export interface DraftDiff {
  added: DraftScene[];
  removed: DraftScene[];
  /** Kept scenes whose words differ, the largest difference first. */
  changed: DraftChange[];
  wordChange: number;
  threadChange: number;
  newlyResolved: number;
  scenesBefore: number;
  scenesNow: number;
}

/** Scenes by key; a title used twice counts once, as its first scene. */
function byKey(scenes: readonly DraftScene[]): Map<string, DraftScene> {
  const keyed = new Map<string, DraftScene>();
  for (const scene of scenes) if (!keyed.has(scene.key)) keyed.set(scene.key, scene);
  return keyed;
}

export function compareDrafts(now: DraftSnapshot, then: DraftSnapshot): DraftDiff {
  const current = byKey(now.scenes);
  const earlier = byKey(then.scenes);
  const changed: DraftChange[] = [];
  for (const [key, scene] of current) {
    const before = earlier.get(key);
    if (before && before.words !== scene.words) changed.push({ title: scene.title, delta: scene.words - before.words });
  }
  changed.sort((a, b) => Math.abs(b.delta) - Math.abs(a.delta));
  return {
    added: [...current].filter(([key]) => !earlier.has(key)).map(([, scene]) => scene),
    removed: [...earlier].filter(([key]) => !current.has(key)).map(([, scene]) => scene),
    changed,
    wordChange: now.totalWords - then.totalWords,
    threadChange: now.plants - then.plants + (now.questions - then.questions),
    newlyResolved: now.paidOff - then.paidOff + (now.answered - then.answered),
    scenesBefore: then.scenes.length,
    scenesNow: now.scenes.length,
  };
}
