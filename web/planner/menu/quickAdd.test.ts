import { describe, expect, it } from "vitest";
import type { Board } from "../records/boardRecord";
import { boardStateFromRecord } from "../records/boardSchema";
import { emptyProjectRecords } from "../records/projectRecords";
import { quickAdd, quickAddId } from "./quickAdd";

const active: Board = { id: "b1", name: "One", slotIds: [null], chapterTitles: [null], slotLocations: ["Harbour"] };
const other: Board = { id: "b2", name: "Two", slotIds: [null], chapterTitles: [null], sceneChars: [["Ivo"]] };

const state = (extraChars: string[] = []) => ({
  board: boardStateFromRecord(active),
  records: { ...emptyProjectRecords(), extraChars },
  planners: [active, other],
  activeId: "b1",
});

describe("quick add", () => {
  it("does nothing for a name of spaces", () => {
    expect(quickAdd(state(), "character", "   ")).toBeNull();
    expect(quickAdd(state(), "sq", "")).toBeNull();
  });

  it("stores the trimmed name and opens the engine part way", () => {
    expect(quickAdd(state(), "character", " Mara ")).toEqual({ records: { extraChars: ["Mara"] }, panel: "char", depth: "partial" });
    expect(quickAdd(state(), "location", "\tMill ")).toEqual({ records: { extraLocs: ["Mill"] }, panel: "location", depth: "partial" });
  });

  it.each([
    ["an extra character", "character", "Mara", ["Mara"]],
    ["a character of another board's scenes", "character", "Ivo", []],
    ["a location of a scene", "location", "Harbour", []],
    ["a name like an object's own key", "character", "constructor", ["constructor"]],
  ] as const)("adds %s no second time but opens its panel", (_, kind, name, extra) => {
    const outcome = quickAdd(state([...extra]), kind, ` ${name} `);
    expect(outcome?.records).toBeNull();
    expect(outcome?.panel).toBe(kind === "character" ? "char" : "location");
  });

  it("treats names like an object's own keys as ordinary new names", () => {
    for (const name of ["constructor", "__proto__", "toString"]) {
      expect(quickAdd(state(), "character", name)?.records).toEqual({ extraChars: [name] });
    }
  });

  it.each([
    ["pp", "plantPayoffs", { id: "qa-1", name: "Locket", type: "object", status: "open", plantedAt: null, payoffAt: null, appearances: [], notes: "", charNames: [], stackIdx: null }],
    ["sq", "storyQuestions", { id: "qa-1", text: "Locket", type: "central", status: "open", raisedAt: null, answeredAt: null, stages: [], notes: "" }],
    ["kn", "knowledgeItems", { id: "qa-1", name: "Locket", type: "reveal", status: "open", raisedAt: null, resolvedAt: null, stages: [], notes: "" }],
  ] as const)("a %s item is appended to %s and its panel opens whole", (kind, list, item) => {
    const outcome = quickAdd(state(), kind, " Locket ", "qa-1");
    expect(outcome).toEqual({ records: { [list]: [item] }, panel: kind, depth: "full" });
  });

  it("makes ids of the time and a base-36 random part", () => {
    expect(quickAddId(1700000000000, 0.5)).toBe("qa-1700000000000-i");
    expect(quickAddId()).toMatch(/^qa-\d{13}-[0-9a-z]+$/);
  });
});
