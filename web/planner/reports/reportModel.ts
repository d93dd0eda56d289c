// The shared model of the reports, built once per change of the board, its
// guide curve or the project records: scene rows, acts, threads, cast,
// matrix links and sensory words per row.

import type { BoardState } from "../records/boardSchema";
import { senseKinds, type SenseKind } from "../records/palettes";
import type { ProjectRecords } from "../records/projectRecords";
import type { RowSenseCounts, SenseCounter } from "./senses/senseCounter";
import { rowProse } from "./senses/senseProse";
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
  senseCounter: SenseCounter;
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
  /**
   * Sensory words per sense, per row; null while they are being counted
   * (reading it asks for the count, if no work ahead has yet).
   */
  senses: SenseCounts | null;
  /** Whether any row has a sensory word; null while they are being counted. */
  hasSenses: boolean | null;
  /** Calls `listener` when the sensory words are in; answers how to stop. */
  watchSenses: (listener: () => void) => () => void;
  /**
   * Works out, for about `ms`, parts no report has read yet, so that the
   * first report to read them finds them ready; answers whether any is left.
   */
  workAhead(ms: number): boolean;
}

function sensesOfRows(counts: RowSenseCounts, length: number): SenseCounts {
  const senses = {} as Record<SenseKind, number[]>;
  senseKinds.forEach(({ key }, s) => (senses[key] = Array.from({ length }, (_, row) => counts[row * senseKinds.length + s])));
  return senses;
}

/**
 * The model of one board state. Each part is worked out when a report first
 * reads it and kept for the others: the overlay opens on one report, and the
 * others' parts wait until they are chosen. The sensory words are counted by
 * the source's counter, which may answer later: a report shows them once in.
 */
class LazyReportModel implements ReportModel {
  readonly rows: readonly SceneRow[];
  readonly allChars: readonly string[];
  readonly charColors: Readonly<Record<string, string>>;
  readonly #source: ReportSource;
  readonly #parts = new Map<string, unknown>();
  /** The prose of the first rows, read ahead of the count. */
  readonly #prose: string[] = [];
  #countAsked = false;
  #senses: SenseCounts | null = null;
  readonly #senseListeners = new Set<() => void>();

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
  #readProse(until: number): void {
    while (this.#prose.length < this.rows.length && performance.now() < until) this.#prose.push(rowProse(this.#source.board, this.rows[this.#prose.length]));
  }
  #askCount(): void {
    if (this.#countAsked) return;
    this.#countAsked = true;
    this.#readProse(Infinity);
    this.#source.senseCounter.count(this.#prose, (counts) => {
      this.#senses = sensesOfRows(counts, this.rows.length);
      for (const listener of [...this.#senseListeners]) listener();
    });
  }
  get senses() {
    this.#askCount();
    return this.#senses;
  }
  get hasSenses() {
    const senses = this.senses;
    return senses && this.#part("hasSenses", () => senseKinds.some(({ key }) => senses[key].some((n) => n > 0)));
  }
  readonly watchSenses = (listener: () => void) => {
    this.#senseListeners.add(listener);
    return () => void this.#senseListeners.delete(listener);
  };
  // Reading every note's prose is long on a long book, and Story Health, where
  // the overlay opens, shows none of its sensory words: it is read in slices,
  // then counted off the page's thread.
  workAhead(ms: number): boolean {
    if (this.#countAsked) return false;
    this.#readProse(performance.now() + ms);
    if (this.#prose.length === this.rows.length) this.#askCount();
    return !this.#countAsked;
  }
}

/** Whether two sources read the same state: the same objects, and the same character names. */
function sameSource(a: ReportSource, b: ReportSource): boolean {
  const records = (Object.keys(a.records) as (keyof ReportSource["records"])[]).every((key) => a.records[key] === b.records[key]);
  return (
    records &&
    a.guideCurve === b.guideCurve &&
    a.boardId === b.boardId &&
    a.senseCounter === b.senseCounter &&
    a.allChars.length === b.allChars.length &&
    a.allChars.every((name, k) => name === b.allChars[k])
  );
}

/** The last model of each board state, kept with the board object so that it goes with it. */
const modelOfBoard = new WeakMap<BoardState, { source: ReportSource; model: ReportModel }>();

/**
 * The model of a board state: the one already built for it when nothing
 * else it reads has changed, so that reopening the reports on an unchanged
 * board, or drawing them again, finds every part worked out and every
 * sensory word counted.
 */
export function buildReportModel(source: ReportSource): ReportModel {
  const kept = modelOfBoard.get(source.board);
  if (kept && sameSource(kept.source, source)) return kept.model;
  const model = new LazyReportModel(source);
  modelOfBoard.set(source.board, { source, model });
  return model;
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
