// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Board } from "../records/boardRecord";
import { boardState } from "../board/testing/testBoards";
import { castByRows, gravity, readMatrixLinks, relationships } from "./cast";
import { buildReportModel, type ReportSource } from "./reportModel";
import { buildSceneRows, longestRun } from "./sceneRows";
import { buildThreads, readerDebt } from "./threads";
import { countSensesHere } from "./senses/senseCounter";

type Stored = Record<string, unknown>;

/** A board of `count` titled-track slots; every field given is a stored record field. */
function board(count: number, fields: Partial<Board> = {}) {
  return boardState({
    slotIds: Array.from({ length: count }, () => -1),
    chapterTitles: ["Track", ...Array.from({ length: count - 1 }, () => null)],
    actMarkers: [],
    ...fields,
  });
}

/** The state with a Chapter Header card at the slot, as an older board holds one. */
function withChapterHeader(state: ReturnType<typeof board>, slot: number) {
  return { ...state, slots: state.slots.map((card, i) => (i === slot ? { id: -2, uid: "header" } : card)) };
}

function source(state: ReturnType<typeof board>, extra: Partial<ReportSource> = {}, records: Partial<ReportSource["records"]> = {}): ReportSource {
  return {
    board: state,
    guideCurve: null,
    boardId: "board-a",
    records: { plantPayoffs: [], storyQuestions: [], cmmState: { links: [] }, charColors: {}, ...records },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
    ...extra,
  };
}

describe("scene rows", () => {
  it("skips a Chapter Header and numbers the rows after it without a gap", () => {
    const state = withChapterHeader(board(4, { titles: ["Opening", "", null, "  "] }), 2);
    const rows = buildSceneRows(state, null);
    expect(rows.map((row) => [row.i, row.title])).toEqual([
      [0, "Opening"],
      [1, "Scene 2"],
      [3, "Scene 3"],
    ]);
  });

  it("counts no row for an empty slot, such as the board's spare one, but keeps an empty slot that has a title", () => {
    const state = board(4, { slotIds: [-1, null, null, -1], titles: [null, "Planned", null, null] });
    expect(buildSceneRows(state, null).map((row) => [row.i, row.title])).toEqual([
      [0, "Scene 1"],
      [1, "Planned"],
      [3, "Scene 3"],
    ]);
  });

  it.each([
    [0.25, 75],
    [0, 100],
    [1, 0],
    [null, null],
  ])("takes curve value %s as intensity %s", (value, intensity) => {
    expect(buildSceneRows(board(1), [value])[0].intensity).toBe(intensity);
  });

  it("ignores curve values past the board's last slot", () => {
    const rows = buildSceneRows(board(2), [0.5, 0.5, 0.1, 0.1]);
    expect(rows).toHaveLength(2);
  });

  it("counts written words of the slot and its stack, never the word targets", () => {
    const state = board(3, {
      notes: ["one two three", null, null],
      slotWordCounts: [500, 800, null],
      slotStacks: [[-1], [-1], null],
      stackNotes: [["four five"], [null], null],
      stackWordCounts: [[200], [300], null],
    });
    expect(buildSceneRows(state, null).map((row) => row.words)).toEqual([5, 0, 0]);
  });

  it("counts acts from the markers at or before each slot", () => {
    const rows = buildSceneRows(board(4, { actMarkers: [2, 1] }), null);
    expect(rows.map((row) => row.act)).toEqual([1, 2, 3, 3]);
  });
});

describe("acts and drafted rows", () => {
  it("labels acts from the board's labels, else by numeral, and counts drafted rows", () => {
    const state = board(3, { actMarkers: [1, 2], actLabels: ["Setup"], notes: ["word", null, null], statuses: [null, "done", "draft1"] });
    const model = buildReportModel(source(state));
    expect(model.acts.map((act) => [act.label, act.rows.length, act.words])).toEqual([
      ["Setup", 1, 1],
      ["Act II", 1, 0],
      ["Act III", 1, 0],
    ]);
    expect(model.drafted).toBe(2);
    expect(model.hasWords).toBe(true);
    expect(model.hasCurve).toBe(false);
  });
});

describe("runs", () => {
  it.each([
    ["no match", [0, 0, 0], { length: 0, start: -1 }],
    ["longest wins", [1, 0, 1, 1, 0], { length: 2, start: 2 }],
    ["first of equal runs", [1, 1, 0, 1, 1], { length: 2, start: 0 }],
  ])("%s", (_name, values, run) => {
    expect(longestRun(values, (v) => v === 1)).toEqual(run);
  });
});

describe("threads", () => {
  const plants: Stored[] = [
    { id: "a", name: "The key", type: "object", status: "open", plantedAt: 4 },
    { id: "b", name: "", type: "symbol", status: "paid-off", plantedAt: 1, payoffAt: 3, appearances: [2, "x"] },
    { id: "c", name: "Elsewhere", status: "open", plantedAt: 0, plannerIds: ["board-b"] },
    { id: "d", name: "No plant", status: "open" },
  ];
  const questions: Stored[] = [
    { id: "q", text: "Who lit the fire?", type: "central", status: "open", raisedAt: 0, answeredAt: 5 },
    { id: "r", text: "", type: "theme", status: "answered", raisedAt: 99, answeredAt: 100 },
  ];
  const threads = buildThreads({ plantPayoffs: plants, storyQuestions: questions, boardId: "board-a" });

  it("keeps this board's planted or raised items, sorted by that slot", () => {
    expect(threads.map((t) => [t.id, t.name, t.type, t.plant, t.pay, t.status])).toEqual([
      ["sq-q", "Who lit the fire?", "Question · central", 0, 5, "open"],
      ["pp-b", "Untitled plant", "Plant · symbol", 1, 3, "paid"],
      ["pp-a", "The key", "Plant · object", 4, null, "open"],
      ["sq-r", "Untitled question", "Question · theme", 99, 100, "paid"],
    ]);
    expect(threads[1].apps).toEqual([2]);
  });

  it("lists an open thread without a pay-off slot as dangling, not one answered at a slot while still open", () => {
    const state = withChapterHeader(board(6), 2);
    const model = buildReportModel(source(state, {}, { plantPayoffs: plants, storyQuestions: questions }));
    expect(model.dangling.map((t) => t.id)).toEqual(["pp-a"]);
    // Slot 4 is the fourth scene behind the Chapter Header at slot 2.
    expect(model.rowOfSlot.get(4)).toBe(3);
    expect(model.rowOfSlot.get(2)).toBeUndefined();
  });

  it("carries open promises per row; an answer slot with the status still open resolves nothing", () => {
    const rowOfSlot = new Map([0, 1, 3, 4, 5].map((slot, k) => [slot, k]));
    const debt = readerDebt(threads, rowOfSlot, 5);
    expect(debt.points.map((p) => p.debt)).toEqual([1, 2, 1, 2, 2]);
    expect(debt.points.map((p) => p.opened)).toEqual([1, 1, 0, 1, 0]);
    expect(debt.points.map((p) => p.closed)).toEqual([0, 0, 1, 0, 0]);
    // The question raised at slot 99 is past the board and is no item.
    expect(debt.items).toBe(3);
    expect([debt.peak, debt.peakRow, debt.end, debt.max]).toEqual([2, 1, 2, 2]);
  });

  it.each([
    [4, { length: 4, start: 1 }],
    [3, { length: 3, start: 1 }],
  ])("finds a quiet run of %s rows", (quiet, run) => {
    const rows = quiet + 2;
    const lone = [{ id: "pp-x", name: "x", type: "", kind: "pp" as const, plant: 0, apps: [], pay: null, status: "open" as const }];
    const late = { ...lone[0], id: "pp-y", plant: rows - 1 };
    const debt = readerDebt([...lone, late], new Map(Array.from({ length: rows }, (_, k) => [k, k])), rows);
    expect(debt.quiet).toEqual(run);
  });

  it("never counts a promise paid off before the scene that raises it", () => {
    const early = { id: "pp-e", name: "e", type: "", kind: "pp" as const, plant: 2, apps: [], pay: 0, status: "paid" as const };
    const debt = readerDebt([early], new Map([0, 1, 2, 3].map((k) => [k, k])), 4);
    expect(debt.points.map((p) => [p.debt, p.opened, p.closed])).toEqual([
      [0, 0, 1],
      [0, 0, 0],
      [0, 1, 0],
      [0, 0, 0],
    ]);
  });

  it("gives no rows a peak of 0 and no peak row", () => {
    expect(readerDebt(threads, new Map(), 0)).toMatchObject({ peak: 0, peakRow: -1, end: 0, max: 1 });
  });
});

describe("cast", () => {
  const rowsOf = (chars: string[][], pov: (string | null)[] = []) =>
    buildSceneRows(board(chars.length, { sceneChars: chars, slotPovChars: pov }), null);

  it("counts names such as constructor and __proto__ like any other", () => {
    const rows = rowsOf([["constructor", "__proto__"], ["__proto__"], ["Ann"]]);
    expect(castByRows(rows).map((p) => [p.name, p.rows])).toEqual([
      ["__proto__", [0, 1]],
      ["constructor", [0]],
      ["Ann", [2]],
    ]);
  });

  it("finds the longest absence between two appearances", () => {
    const rows = rowsOf([["Ann"], [], [], [], [], [], ["Ann"], ["Ben"]], ["Ann", null, null, null, null, null, null, "Ben"]);
    const [ann] = gravity(castByRows(rows), rows);
    expect(ann).toMatchObject({ count: 2, pov: 1, first: 0, last: 6, absence: { length: 5, start: 1 } });
    expect(ann.share).toBeCloseTo(2 / 8);
  });

  it("reads the distinct characters of each link and designs only links of two or more", () => {
    const links = readMatrixLinks({
      links: [
        { id: "1", linkType: "clash", name: "Rivals", entries: [{ char: "Ann" }, { char: "Ben" }, { char: "Ann" }] },
        { id: "2", linkType: "mirror", entries: [{ char: "Ann" }, { char: "Cy" }] },
        { id: "3", linkType: "trigger", entries: [{ char: "Ann" }, { char: " " }] },
        "not a link",
      ],
    });
    expect(links.map((l) => [l.id, l.chars])).toEqual([
      ["1", ["Ann", "Ben"]],
      ["2", ["Ann", "Cy"]],
      ["3", ["Ann"]],
    ]);
    const rows = rowsOf([["Ann", "Ben"], ["Ann"], ["Ben", "Ann", "Cy"]]);
    const result = relationships(links, castByRows(rows));
    expect(result.designed.map((r) => [r.link.id, r.scenes])).toEqual([
      ["1", [0, 2]],
      ["2", [2]],
    ]);
    expect(result.undramatised).toEqual([]);
    expect(relationships(links, castByRows(rowsOf([["Ann"], ["Cy"]]))).undramatised.map((r) => r.link.id)).toEqual(["1", "2"]);
  });
});

describe("the model of a board state", () => {
  const state = board(3, { titles: ["Storm", "Wreck", "Shore"] });
  const records: ReportSource["records"] = { plantPayoffs: [], storyQuestions: [], cmmState: { links: [] }, charColors: {} };
  const senseCounter = countSensesHere(() => 0);
  const again = (fields: Partial<ReportSource> = {}): ReportSource => ({
    board: state,
    guideCurve: null,
    boardId: "board-a",
    records,
    allChars: ["Ann"],
    senseCounter,
    ...fields,
  });
  const first = buildReportModel(again());

  it.each([
    ["the same board read again, with a new list of the same names", again({ allChars: ["Ann"], records: { ...records } }), true],
    ["the board after an edit", again({ board: { ...state, slotTitles: ["Storm", "Wreck", "Dawn"] } }), false],
    ["the same board with another guide curve", again({ guideCurve: [0.5, 0.5, 0.5] }), false],
    ["the same board with a new plant", again({ records: { ...records, plantPayoffs: [{ id: "p", plantedAt: 0 }] } }), false],
    ["the same board with another cast", again({ allChars: ["Ann", "Ben"] }), false],
  ])("%s", (_name, next, same) => {
    expect(buildReportModel(next) === first).toBe(same);
  });
});
