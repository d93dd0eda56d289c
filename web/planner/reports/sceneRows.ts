// The scene rows every report reads: one row per slot of the active board
// that holds a scene (not a Chapter Header, not an empty slot), numbered
// without gaps, with the words written
// in the slot and its stack, and the acts the rows fall into.

import { readScenePurpose, type ScenePurpose } from "../records/codecs/scenePurpose";
import { sceneCharsWithStacks } from "../board/derivedLists";
import { writtenWords } from "../board/writtenWords";
import { actOfSlot } from "../records/boardIndexes";
import type { BoardState } from "../records/boardSchema";
import { blankSceneCardId, chapterHeaderCardId, type CardId } from "../records/cardIdentity";
import { romanNumerals } from "../records/palettes";
import { describeStage } from "../records/textFormat";

export interface SceneRow {
  /** The slot index. */
  i: number;
  title: string;
  act: number;
  status: string | null;
  chars: readonly string[];
  pov: string | null;
  purpose: ScenePurpose;
  loc: string | null;
  date: string | null;
  words: number;
  /** 0 to 100, or null where the guide curve has no value. */
  intensity: number | null;
  /** The slot's technique: none for the Blank Scene Card, the plain card of a scene that names no technique. */
  tech: CardId | null;
}

export type SceneRowBoard = Pick<
  BoardState,
  | "slots"
  | "slotTitles"
  | "statuses"
  | "slotChars"
  | "stackChars"
  | "slotPovChars"
  | "scenePurposes"
  | "slotLocations"
  | "slotDateValues"
  | "actMarkers"
  | "slotNotes"
  | "slotModes"
  | "stackNotes"
  | "stackSlots"
  | "stackModes"
>;

export type GuideCurve = readonly (number | null | undefined)[] | null | undefined;

const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);

/**
 * Rows stop at the board's last slot: the guide curve is not renumbered when
 * slots go, so values past the board name no scene.
 */
export function buildSceneRows(board: SceneRowBoard, guideCurve: GuideCurve): SceneRow[] {
  const length = board.slots.length;
  const words = writtenWords(board, length);
  const chars = sceneCharsWithStacks(board, length);
  const rows: SceneRow[] = [];
  for (let i = 0; i < length; i++) {
    const card = board.slots[i];
    if (card?.id === chapterHeaderCardId) continue;
    // An empty slot (the board's spare one, or the padding of a board
    // without tracks) is no scene of the story.
    if (!card && !board.slotTitles[i]?.trim() && !board.slotNotes[i]) continue;
    const curve = guideCurve?.[i];
    const stacked = (words.stackActualWordCounts[i] ?? []).reduce<number>((sum, w) => sum + (w ?? 0), 0);
    rows.push({
      i,
      title: board.slotTitles[i]?.trim() || `Scene ${rows.length + 1}`,
      act: 1 + actOfSlot(board.actMarkers, i),
      status: text(board.statuses[i]),
      chars: chars[i] ?? [],
      pov: text(board.slotPovChars[i]),
      purpose: readScenePurpose(board.scenePurposes[i]),
      loc: text(board.slotLocations[i]),
      date: text(board.slotDateValues[i]),
      words: (words.slotActualWordCounts[i] ?? 0) + stacked,
      intensity: typeof curve === "number" && Number.isFinite(curve) ? Math.round((1 - curve) * 100) : null,
      tech: card && card.id !== blankSceneCardId ? card.id : null,
    });
  }
  return rows;
}

/** "I" to "X", larger numbers as digits. */
export function roman(n: number): string {
  return romanNumerals[n] || String(n);
}

export interface ActSummary {
  act: number;
  label: string;
  rows: readonly SceneRow[];
  words: number;
}

/** Acts 1 to the largest row act, each labelled from the board's act labels or by its numeral. */
export function buildActs(rows: readonly SceneRow[], actLabels: readonly (string | null)[] | null): ActSummary[] {
  const last = rows.reduce((most, row) => Math.max(most, row.act), 0);
  return Array.from({ length: last }, (_, k) => {
    const act = k + 1;
    const own = rows.filter((row) => row.act === act);
    return {
      act,
      label: actLabels?.[k] || `Act ${roman(act)}`,
      rows: own,
      words: own.reduce((sum, row) => sum + row.words, 0),
    };
  });
}

export const isDrafted = (row: SceneRow): boolean => row.words > 0 || describeStage(row.status).done;

/** A map from slot index to row position, for records that name slots. */
export function rowIndexOfSlot(rows: readonly SceneRow[]): ReadonlyMap<number, number> {
  return new Map(rows.map((row, k) => [row.i, k]));
}

/**
 * The first of the longest runs of consecutive rows that meet the test:
 * its length and the position of its first row (-1 when there is none).
 */
export function longestRun<T>(items: readonly T[], test: (item: T, k: number) => boolean): { length: number; start: number } {
  let best = { length: 0, start: -1 };
  let length = 0;
  items.forEach((item, k) => {
    length = test(item, k) ? length + 1 : 0;
    if (length > best.length) best = { length, start: k - length + 1 };
  });
  return best;
}
