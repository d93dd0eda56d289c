// The shared model of the reports, built once per change of the board, its
// guide curve or the project records: scene rows, acts, threads, cast,
// matrix links and sensory words per row.

import type { SenseWordCounter } from "../board/senseData";
import type { BoardState } from "../model/boardSchema";
import { senseKinds, type SenseKind } from "../model/palettes";
import type { ProjectRecords } from "../model/projectRecords";
import { htmlToText } from "../text/noteText";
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
  /**
   * Works out, for about `ms`, parts no report has read yet, so that the
   * first report to read them finds them ready; answers whether any is left.
   */
  workAhead(ms: number): boolean;
}

/** Sensory words of a row's prose, the slot's note and its stacked notes, in the senses' order. */
function rowSenseCounts(board: BoardState, row: SceneRow, count: SenseWordCounter): readonly number[] {
  const text = [board.slotNotes[row.i], ...(board.stackNotes[row.i] ?? [])].map((note) => htmlToText(note)).filter(Boolean).join(" ");
  return senseKinds.map(({ key }) => (text ? count(text, key) : 0));
}

/**
 * The model of one board state. Each part is worked out when a report first
 * reads it and kept for the others: the overlay opens on one report, and the
 * sensory words of every note, say, are counted only once a report that shows
 * them is chosen.
 */
class LazyReportModel implements ReportModel {
  readonly rows: readonly SceneRow[];
  readonly allChars: readonly string[];
  readonly charColors: Readonly<Record<string, string>>;
  readonly #source: ReportSource;
  readonly #parts = new Map<string, unknown>();
  /** The sensory words of the first rows, counted ahead of the senses part. */
  readonly #rowSenses: (readonly number[])[] = [];

  constructor(source: ReportSource) {
    this.#source = source;
    this.rows = buildSceneRows(source.board, source.guideCurve);
    this.allChars = source.allChars;
    this.charColors = source.records.charColors;
  }

  #part<T>(name: string, make: () => T): T {
    if (!this.#parts.has(name)) this.#parts.set(name, make());
    return this.#parts.get(name) as T;
  }

  get rowOfSlot() {
    return this.#part("rowOfSlot", () => rowIndexOfSlot(this.rows));
  }
  get totalWords() {
    return this.#part("totalWords", () => this.rows.reduce((sum, row) => sum + row.words, 0));
  }
  get drafted() {
    return this.#part("drafted", () => this.rows.filter(isDrafted).length);
  }
  get hasWords() {
    return this.totalWords > 0;
  }
  get hasCurve() {
    return this.#part("hasCurve", () => this.rows.some((row) => row.intensity !== null));
  }
  get acts() {
    return this.#part("acts", () => buildActs(this.rows, this.#source.board.actLabels));
  }
  get threads() {
    return this.#part("threads", () => buildThreads({ ...this.#source.records, boardId: this.#source.boardId }));
  }
  get dangling() {
    return this.#part("dangling", () => this.threads.filter(isDangling));
  }
  get cast() {
    return this.#part("cast", () => castByRows(this.rows));
  }
  get presence() {
    return this.#part("presence", () => this.cast.slice(0, presenceLimit));
  }
  get links() {
    return this.#part("links", () => readMatrixLinks(this.#source.records.cmmState));
  }
  #countRowSenses(until: number): void {
    const { board, countSenseWords } = this.#source;
    while (this.#rowSenses.length < this.rows.length && performance.now() < until) {
      this.#rowSenses.push(rowSenseCounts(board, this.rows[this.#rowSenses.length], countSenseWords));
    }
  }
  get senses() {
    return this.#part("senses", () => {
      this.#countRowSenses(Infinity);
      const counts = {} as Record<SenseKind, number[]>;
      senseKinds.forEach(({ key }, s) => (counts[key] = this.#rowSenses.map((row) => row[s])));
      return counts;
    });
  }
  get hasSenses() {
    return this.#part("hasSenses", () => senseKinds.some(({ key }) => this.senses[key].some((n) => n > 0)));
  }
  // Counting every note's sensory words is the longest part on a long book,
  // and Story Health, where the overlay opens, reads none of it.
  workAhead(ms: number): boolean {
    if (this.#parts.has("senses")) return false;
    this.#countRowSenses(performance.now() + ms);
    return this.#rowSenses.length < this.rows.length;
  }
}

export function buildReportModel(source: ReportSource): ReportModel {
  return new LazyReportModel(source);
}

/**
 * A reading of the model worked out once per model, that is once per change
 * of the board, however often the overlay and its views draw again.
 */
export function perModel<T>(read: (model: ReportModel) => T): (model: ReportModel) => T {
  const kept = new WeakMap<ReportModel, T>();
  return (model) => {
    if (!kept.has(model)) kept.set(model, read(model));
    return kept.get(model) as T;
  };
}
