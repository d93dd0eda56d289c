// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Board } from "../records/boardRecord";
import { boardState } from "../board/testing/testBoards";
import { gravityInsights, gravityReading } from "./GravityView";
import { presenceInsights } from "./PresenceView";
import { debtInsights } from "./ReaderDebtView";
import { buildReportModel } from "./reportModel";
import { readerDebt, type Thread } from "./threads";
import { countSensesHere } from "./senses/senseCounter";

function model(chars: (string[] | null)[], fields: Partial<Board> = {}) {
  return buildReportModel({
    board: boardState({
      slotIds: chars.map(() => -1),
      chapterTitles: ["Track", ...chars.slice(1).map(() => null)],
      sceneChars: chars,
      actMarkers: [],
      ...fields,
    }),
    guideCurve: null,
    boardId: null,
    records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
  });
}

const text = (lines: { lead: string; text: string }[]) => lines.map((line) => line.lead + line.text);

describe("cast readings", () => {
  it("reports a five-scene absence from the scene after the earlier appearance", () => {
    const m = model([["Ann"], ["Ben"], ["Ben"], ["Ben"], ["Ben"], ["Ben"], ["Ann"], ["Ben"]]);
    expect(text(gravityInsights(gravityReading(m)))[0]).toBe(
      "Ann disappears for 5 scenes (from scene 2). Long absences for a lead can make the reader forget the thread they were carrying.",
    );
  });

  it.each([
    ["a near-single point of view", ["Ann", "Ann", "Ann", "Ann", "Ben"], "Ann holds 80% of the point of view."],
    ["a lead in almost every scene", ["Ann", "Ben", null, null, null], "Ann is present in almost every scene."],
  ])("notes %s", (_name, povs, lead) => {
    const m = model([["Ann"], ["Ann"], ["Ann"], ["Ann"], ["Ann", "Ben"]], { slotPovChars: povs });
    const lines = gravityInsights(gravityReading(m));
    expect(lines.map((l) => l.lead)).toEqual([lead, "No character vanishes for long."]);
  });

  it("says how often the two leads meet and who exits early", () => {
    const m = model([["Ann", "Ben"], ["Ann"], ["Ann"], ["Ann"], ["Ann"], ["Ann"], ["Ann"]]);
    expect(text(presenceInsights(m))).toEqual([
      "Ann and Ben share the stage in 1 of 7 scenes. Your two leads rarely meet directly.",
      "Ben exits early, last seen in scene 1 of 7.",
    ]);
  });
});

describe("reader debt readings", () => {
  const thread = (plant: number, pay: number | null): Thread => ({
    id: `pp-${plant}`, name: "", type: "", kind: "pp", plant, apps: [], pay, status: pay === null ? "open" : "paid",
  });
  const rows = (n: number) => new Map(Array.from({ length: n }, (_, k) => [k, k]));

  it.each([
    ["a quiet run of 4 warns", [thread(0, 5), thread(5, 5)], 6, ["warn"]],
    ["a quiet run of 3 does not, and a clean close is good", [thread(0, 4), thread(4, 4)], 5, ["good"]],
    ["an open promise at the end is critical", [thread(0, null), thread(1, null)], 2, ["crit"]],
  ])("%s", (_name, threads, n, kinds) => {
    expect(debtInsights(readerDebt(threads, rows(n), n)).map((l) => l.kind)).toEqual(kinds);
  });

  it("words one open promise in the singular", () => {
    expect(text(debtInsights(readerDebt([thread(0, null)], rows(1), 1)))).toEqual([
      "1 promise remains open at the last scene. These are threads the reader is still waiting on when the book ends.",
    ]);
  });
});
