// The shared model of the reports, built once per change of the board, its
// guide curve or the project records: scene rows, acts, threads, cast,
// matrix links and sensory words per row.

import type { SenseWordCounter } from "../board/senseData";
import type { BoardState } from "../model/boardSchema";
import { senseKinds, type SenseKind } from "../model/palettes";
import type { ProjectRecords } from "../model/projectRecords";
import { htmlToText } from "../writing/noteText";
import { castByRows, presenceLimit, readMatrixLinks, type MatrixLink, type Presence } from "./cast";
import { buildActs, buildSceneRows, isDrafted, rowIndexOfSlot, type ActSummary, type GuideCurve, type SceneRow } from "./sceneRows";
import { buildThreads, isDangling, type Thread } from "./threads";

export interface ReportSource {
  board: BoardState;
  guideCurve: GuideCurve;
  boardId: string | null;
  records: Pick<ProjectRecords, "plantPayoffs" | "storyQuestions" | "cmmState" | "charColors">;
  /** Every character of the project. */
  allChars: readonly string[];
  countSenseWords: SenseWordCounter;
}

export type SenseCounts = Readonly<Record<SenseKind, readonly number[]>>;

export interface ReportModel {
  rows: readonly SceneRow[];
  rowOfSlot: ReadonlyMap<number, number>;
  totalWords: number;
  drafted: number;
  hasWords: boolean;
  hasCurve: boolean;
  acts: readonly ActSummary[];
  threads: readonly Thread[];
  dangling: readonly Thread[];
  /** Every character on a row, most rows first. */
  cast: readonly Presence[];
  /** The first fourteen of the cast. */
  presence: readonly Presence[];
  allChars: readonly string[];
  charColors: Readonly<Record<string, string>>;
  links: readonly MatrixLink[];
  /** Sensory words per sense, per row. */
  senses: SenseCounts;
  hasSenses: boolean;
}

/** Sensory words of each row's prose: the slot's note and its stacked notes. */
function senseCounts(board: BoardState, rows: readonly SceneRow[], count: SenseWordCounter): SenseCounts {
  const texts = rows.map((row) =>
    [board.slotNotes[row.i], ...(board.stackNotes[row.i] ?? [])].map((note) => htmlToText(note)).filter(Boolean).join(" "),
  );
  const counts = {} as Record<SenseKind, number[]>;
  for (const { key } of senseKinds) counts[key] = texts.map((text) => (text ? count(text, key) : 0));
  return counts;
}

export function buildReportModel(source: ReportSource): ReportModel {
  const { board, records } = source;
  const rows = buildSceneRows(board, source.guideCurve);
  const threads = buildThreads({ ...records, boardId: source.boardId });
  const cast = castByRows(rows);
  const totalWords = rows.reduce((sum, row) => sum + row.words, 0);
  const senses = senseCounts(board, rows, source.countSenseWords);
  return {
    rows,
    rowOfSlot: rowIndexOfSlot(rows),
    totalWords,
    drafted: rows.filter(isDrafted).length,
    hasWords: totalWords > 0,
    hasCurve: rows.some((row) => row.intensity !== null),
    acts: buildActs(rows, board.actLabels),
    threads,
    dangling: threads.filter(isDangling),
    cast,
    presence: cast.slice(0, presenceLimit),
    allChars: source.allChars,
    charColors: records.charColors,
    links: readMatrixLinks(records.cmmState),
    senses,
    hasSenses: senseKinds.some(({ key }) => senses[key].some((n) => n > 0)),
  };
}
