// @vitest-environment node
// Reports that read the same board must not contradict each other: where two
// reports count by different rules, each says its own; where a rule would
// claim what the board does not show, the report holds the claim back.
import { describe, expect, it } from "vitest";
import type { Board } from "../records/boardRecord";
import { boardState } from "../board/testing/testBoards";
import { craftStats, followsShape, storyShapes } from "./craft";
import { gravityInsights, gravityReading } from "./GravityView";
import { presenceInsights } from "./PresenceView";
import { buildReportModel } from "./reportModel";
import { reportHelp } from "./reportHelp";
import { readerDebt } from "./threads";
import { countSensesHere } from "./senses/senseCounter";

type Stored = Record<string, unknown>;

function model(slotIds: number[], fields: Partial<Board> = {}, arcs: { plantPayoffs?: Stored[]; storyQuestions?: Stored[] } = {}) {
  return buildReportModel({
    board: boardState({ slotIds, chapterTitles: ["Track", ...slotIds.slice(1).map(() => null)], actMarkers: [], ...fields }),
    guideCurve: null,
    boardId: null,
    records: { plantPayoffs: arcs.plantPayoffs ?? [], storyQuestions: arcs.storyQuestions ?? [], cmmState: {}, charColors: {} },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
  });
}

const scenes = (n: number) => Array.from({ length: n }, () => -1);
const titled = (n: number) => Array.from({ length: n }, (_, k) => `Chapter of ${k}`);

describe("Plot Threads and Reader Debt", () => {
  // Plot Threads' dangling threads are open ones with no pay-off scene; Reader
  // Debt keeps a promise open until it is paid off at a scene.
  it.each([
    ["a dropped plant", { status: "dropped", payoffAt: null }, 0, 1],
    ["an open plant with its pay-off scene marked", { status: "open", payoffAt: 3 }, 0, 1],
    ["an open plant with no pay-off", { status: "open", payoffAt: null }, 1, 1],
    ["a plant paid off at a scene", { status: "paid-off", payoffAt: 3 }, 0, 0],
  ])("%s", (_name, plant, dangling, open) => {
    const m = model(scenes(5), {}, { plantPayoffs: [{ id: "p", name: "Key", type: "object", plantedAt: 1, ...plant }] });
    expect(m.dangling.length).toBe(dangling);
    expect(readerDebt(m.threads, m.rowOfSlot, m.rows.length).end).toBe(open);
  });

  it("says in each report's help which threads it counts open", () => {
    expect(reportHelp.threads.what).toMatch(/dropped thread, or one whose pay-off scene is marked, does not dangle/);
    expect(reportHelp["reader-debt"].what).toMatch(/dropped one, or one whose status is still open, stays open/);
  });
});

describe("Character Presence and Character Gravity", () => {
  it.each([
    // Ines leaves after scene 2 of 8: an exit, not an absence between two appearances.
    ["a lead who leaves for good", [["Ann", "Ines"], ["Ann", "Ines"], ["Ann"], ["Ann"], ["Ann"], ["Ann"], ["Ann"], ["Ann"]], true],
    ["a cast that stays to the end", [["Ann", "Ines"], ["Ann"], ["Ann", "Ines"], ["Ann"], ["Ann"], ["Ann"], ["Ann", "Ines"], ["Ann"]], false],
  ])("%s", (_name, chars, exits) => {
    const m = model(scenes(chars.length), { sceneChars: chars });
    if (exits) expect(gravityInsights(gravityReading(m)).at(-1)?.text).toBe(" Ines leaves the page early and never returns: see Character Presence.");
    const presence = presenceInsights(m).map((line) => line.lead);
    const gravity = gravityInsights(gravityReading(m)).map((line) => line.lead);
    expect(presence.includes("Ines exits early,")).toBe(exits);
    expect(gravity.at(-1)).toBe(exits ? "No long absence between appearances." : "No character vanishes for long.");
    expect(gravity.includes("No character vanishes for long.")).toBe(!exits);
  });
});

describe("Structure vs Template", () => {
  const shape = (key: string) => storyShapes.find((s) => s.key === key)!;
  const saveTheCatBeats = shape("stc").beats.map(([label]) => label);
  it.each([
    ["a board whose scenes are all titled but follow no shape", titled(15), [], "stc", false],
    ["a board made from the Save the Cat template", saveTheCatBeats, [], "stc", true],
    ["the same board against the Story Circle", saveTheCatBeats, [], "circle", false],
    // The catalogue's own beat names, and acts named for the stages.
    [
      "a board made from the Story Circle template",
      ["You — A character in a zone of comfort", "Need — But they want something", "Go — They enter an unfamiliar situation", "Search — Adapt to it", "Find — Get what they wanted", "Take — Pay a heavy price", "Return — Back to familiar situation", "Change — Having changed"],
      [],
      "circle",
      true,
    ],
    [
      "a board whose acts are the Hero's Journey stages",
      titled(12),
      ["Ordinary World", "Call to Adventure", "Refusal of the Call", "Meeting the Mentor", "Crossing the Threshold", "Tests, Allies & Enemies", "Approach to the Cave", "The Ordeal", "The Reward", "The Road Back", "Resurrection", "Return with Elixir"],
      "hj",
      true,
    ],
  ])("%s", (_name, titles, actLabels, key, follows) => {
    const names = [...titles, ...actLabels];
    expect(followsShape(names, shape(key))).toBe(follows);
  });
});

describe("Craft Deployment", () => {
  const card = (id: number) => (id === -5 ? { name: "Flashback", categoryName: "STRUCTURAL" } : id === -1 ? { name: "Blank Scene Card", categoryName: "MANUAL" } : undefined);
  it.each([
    ["seven plain scene cards", [-1, -1, -1, -1, -1, -1, -1], 0, []],
    ["three flashbacks among plain cards", [-1, -5, -5, -5, -1], 3, ["Flashback"]],
  ])("%s", (_name, slotIds, used, clusters) => {
    const stats = craftStats(model(slotIds).rows, card);
    expect(stats.used).toBe(used);
    expect(stats.clusters.map((cluster) => cluster.name)).toEqual(clusters);
  });
});
