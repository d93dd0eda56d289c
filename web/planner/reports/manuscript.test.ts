import { boardState } from "../board/testing/testBoards";
import type { Board } from "../records/boardRecord";
import { chapterLines, chronology, draftProgress, formatCalendarDay, locationGroups, shortPlaceName } from "./manuscript";
import { buildSceneRows } from "./sceneRows";

const p = (words: number) => `<p>${Array.from({ length: words }, () => "word").join(" ")}</p>`;

function boardOf(fields: Partial<Board>) {
  const titles = fields.titles ?? ["Harbour", "Storm", "Wreck", "Ashore"];
  return boardState({ slotIds: titles.map(() => -1), chapterTitles: titles.map(() => null), titles, actMarkers: [], ...fields });
}
const rowsOf = (board: ReturnType<typeof boardOf>) => buildSceneRows(board, null);

describe("chapter lines", () => {
  it("lists every scene without chapter data", () => {
    const board = boardOf({ notes: [p(3), null, p(2), null] });
    const rows = rowsOf(board);
    const lines = chapterLines(rows, board);
    expect(lines).toHaveLength(rows.length);
    expect(lines.slice(0, 4).map((line) => [line.name, line.words])).toEqual([
      ["Harbour", 3],
      ["Storm", 0],
      ["Wreck", 2],
      ["Ashore", 0],
    ]);
  });

  it("gives a chapter its arranged scenes, then its other tagged ones, and a tagged chapter never arranged its scenes", () => {
    const board = boardOf({
      notes: [p(3), p(5), p(2), p(7)],
      slotChapterTags: ["One", "One", "Two", "One"],
      chapterOrder: ["One", "Two"],
      chapterSlotOrder: { One: [3, 0] },
      slotWordCounts: [900, 900, 900, 900],
    });
    const lines = chapterLines(rowsOf(board), board);
    expect(lines.map((line) => [line.name, line.rows.map((row) => row.i), line.words, line.first])).toEqual([
      ["One", [3, 0, 1], 15, 3],
      ["Two", [2], 2, 2],
    ]);
  });
});

describe("location groups", () => {
  it("groups trimmed locations, most scenes first, with the unset ones as Unspecified", () => {
    const board = boardOf({ slotLocations: ["The Harbour ", null, "The Mill", "Deck", null], titles: ["A", "B", "C", "D", "E"] });
    const groups = locationGroups(rowsOf(board).slice(0, 5));
    expect(groups[0]).toMatchObject({ name: "Unspecified", rows: [1, 4] });
    expect(groups.slice(1).map((group) => shortPlaceName(group.name))).toEqual(["Harbour", "Mill", "Deck"]);
  });
});

describe("the story chronology", () => {
  it("stacks same-day scenes, leaves unreadable dates off and finds the gap, across the autumn clock change", () => {
    const board = boardOf({
      titles: ["A", "B", "C", "D", "E"],
      slotDateValues: ["2024-10-26", "2024-10-28", "2024-10-28", "2024-02-30", "10/27/2024"],
    });
    const chrono = chronology(rowsOf(board))!;
    expect(chrono.points.map((point) => [point.row, point.offset])).toEqual([
      [0, 0],
      [1, 2],
      [2, 2],
    ]);
    expect(chrono).toMatchObject({ span: 2, busiest: { offset: 2, count: 2 }, gap: { days: 2, from: 0, to: 1 }, linear: true });
    expect(formatCalendarDay(chrono.first, { year: "numeric", month: "2-digit", day: "2-digit" })).toBe(
      new Date(2024, 9, 26).toLocaleDateString(undefined, { year: "numeric", month: "2-digit", day: "2-digit" }),
    );
  });

  it("is not linear when a later scene is set earlier, and empty with one dated scene", () => {
    expect(chronology(rowsOf(boardOf({ slotDateValues: ["2024-03-05", "2024-03-01", null, null] }))))
      .toMatchObject({ linear: false, span: 4 });
    expect(chronology(rowsOf(boardOf({ slotDateValues: ["2024-03-05", null, null, null] })))).toBeNull();
  });
});

describe("draft progress", () => {
  it.each([
    {
      name: "fewer than seven points",
      history: { "2024-03-30": 0, "2024-03-31": 400, "2024-04-01": 1000 },
      target: 50000,
      deadline: "2024-04-21",
      expected: { current: 1000, pace: 500, remaining: 49000, daysToDeadline: 20, floor: 2450, daysToFinish: 98, margin: -78 },
    },
    {
      name: "a target already passed",
      history: { "2024-03-30": 60000, "2024-04-01": 61000 },
      target: 50000,
      deadline: "2024-04-11",
      expected: { remaining: 0, floor: 0, pace: 500, daysToFinish: 0, margin: 10 },
    },
    {
      name: "no deadline and no pace",
      history: { "2024-03-30": 100, "2024-04-01": 100, nonsense: 5 },
      target: 1000,
      deadline: "2024-13-01",
      expected: { pace: 0, daysToDeadline: null, floor: null, daysToFinish: null, margin: null },
    },
  ] as { name: string; history: Record<string, number>; target: number; deadline: string; expected: object }[])("reads $name", ({ history, target, deadline, expected }) => {
    expect(draftProgress(history, target, deadline)).toMatchObject(expected);
  });

  it("needs two history days", () => {
    expect(draftProgress({ "2024-03-30": 5 }, 100, null)).toBeNull();
  });
});
