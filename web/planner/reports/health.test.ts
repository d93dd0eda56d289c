// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Board } from "../records/boardRecord";
import { boardState } from "../board/testing/testBoards";
import { experienceInsights, lastPeak, sceneSignals, type CardLookup } from "./experience";
import { healthBand, healthInsights, storyHealth } from "./health";
import { buildReportModel } from "./reportModel";
import { countSensesHere } from "./senses/senseCounter";

function model(count: number, fields: Partial<Board> = {}, guideCurve: (number | null)[] | null = null, plants: Record<string, unknown>[] = []) {
  const board = boardState({
    slotIds: Array.from({ length: count }, () => -1),
    chapterTitles: ["Track", ...Array.from({ length: count - 1 }, () => null)],
    actMarkers: [],
    ...fields,
  });
  return buildReportModel({
    board,
    guideCurve,
    boardId: "board-a",
    records: { plantPayoffs: plants, storyQuestions: [], cmmState: {}, charColors: {} },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
  });
}

const purpose = { goal: "g", conflict: "c", outcome: "o" };

describe("story health", () => {
  it("counts only the draft and purpose factors without threads or a curve", () => {
    const health = storyHealth(model(4, { statuses: ["done", "done", "done", "done"], scenePurposes: [purpose, purpose, { goal: "g" }, null] }));
    expect(health.factors.map((f) => [f.label, f.value, f.note, f.on])).toEqual([
      ["Draft complete", 100, "4 / 4 scenes", true],
      ["Scene purpose filled", 50, "2 / 4", true],
      ["Threads resolved", 0, "0 / 0", false],
      ["Pacing shape", 55, "no curve set", false],
    ]);
    expect([health.score, health.band]).toEqual([79, "Developing draft"]);
  });

  it.each([
    [85, "Submission ready"],
    [84, "Developing draft"],
    [65, "Developing draft"],
    [40, "Early draft"],
    [39, "Outline stage"],
  ])("gives %s the band %s", (score, band) => {
    expect(healthBand(score)).toBe(band);
  });

  it("scores pacing 85 on a one-act book with a curve wherever its peak is", () => {
    const pacing = storyHealth(model(3, {}, [0, 0.5, 0.9])).factors[3];
    expect([pacing.value, pacing.note, pacing.on]).toEqual([85, "climax placement", true]);
  });

  it("scores pacing 55 when the peak is two acts or more before the end", () => {
    const early = model(3, { actMarkers: [1, 2] }, [0, 0.5, 0.9]);
    expect(storyHealth(early).factors[3].value).toBe(55);
    expect(healthInsights(early)[0]).toMatchObject({ kind: "warn", lead: "Your peak isn't near the end." });
  });

  it("scores a board without rows 0, Outline stage", () => {
    const empty = model(1, { slotIds: [] });
    expect(empty.rows).toHaveLength(0);
    expect([storyHealth(empty).score, storyHealth(empty).band]).toEqual([0, "Outline stage"]);
  });

  it("lists dangling threads and the acts with nothing drafted", () => {
    const plants = ["Key", "Letter", "Ring"].map((name, i) => ({ id: name, name, status: "open", plantedAt: i }));
    const lines = healthInsights(model(3, { actMarkers: [1, 2], actLabels: ["Setup", "Turn", "End"], statuses: ["done", null, null] }, null, plants));
    expect(lines.map((l) => l.lead + l.text)).toEqual([
      "3 dangling threads. Key, Letter and more never resolve.",
      "2 of 3 scenes still to write. Turn, End",
    ]);
    expect(healthInsights(model(1, { statuses: ["done"] }))[0].lead).toBe("Nothing urgent.");
  });
});

describe("reader experience", () => {
  const cards: Record<number, { cognitiveLoad: string | null; pacingDelta: string | null }> = {
    1: { cognitiveLoad: "High", pacingDelta: "Deceleration" },
    2: { cognitiveLoad: "Low", pacingDelta: "Acceleration" },
  };
  const lookup: CardLookup = (id) => cards[id];

  it.each([
    ["three High in a row warn", [1, 1, 1, 2], "warn", "3 high-load scenes in a row"],
    ["two do not", [1, 1, 2, 1], "good", "Cognitive load is well spaced."],
  ])("%s", (_name, ids, kind, lead) => {
    const m = model(ids.length, { slotIds: ids });
    const [first, second] = experienceInsights(m, sceneSignals(m, lookup));
    expect(first).toMatchObject({ kind, lead });
    if (kind === "warn") {
      expect(first.text).toBe(" (Scene 1 onward). Consecutive high-effort scenes are where readers tire — consider a breather.");
      expect(second).toMatchObject({ kind: "warn", lead: "3 decelerating scenes in a row", text: " from Scene 1. That is where a middle sags." });
    }
  });

  it("names the first row at equal intensity while the charts mark the last", () => {
    const m = model(3, { titles: ["A", "B", "C"] }, [0.5, 0.5, 0.5]);
    expect(experienceInsights(m, sceneSignals(m, lookup))).toEqual([
      { kind: "good", lead: "Intensity peaks at “A”", text: " (50/100)." },
    ]);
    expect(lastPeak(m)).toBe(2);
  });

  it("reads the sensory texture from the word counts", () => {
    const m = buildReportModel({
      board: boardState({ slotIds: [-1, -1], chapterTitles: ["T", null], notes: ["red bright", null] }),
      guideCurve: null,
      boardId: null,
      records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
      allChars: [],
      senseCounter: countSensesHere((text, sense) => (sense === "sight" ? text.split(" ").length : sense === "sound" ? 1 : 0)),
    });
    expect(experienceInsights(m, sceneSignals(m, lookup))).toEqual([
      { kind: "info", lead: "Sight dominates the sensory texture;", text: " smell is your least-used sense. 1 scene has no sensory detail at all." },
    ]);
  });

  it("asks for data when nothing applies", () => {
    const m = model(2);
    expect(experienceInsights(m, sceneSignals(m, lookup))[0].lead).toBe(
      "Add a guide curve, techniques, and sensory detail to your scenes to light up these tracks.",
    );
  });
});
