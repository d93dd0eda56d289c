// @vitest-environment node
import type { CardPos } from "../store/cardUids";
import { buildArcCells, filterArcRows, openingFilters, type ArcRow } from "./arcOverviewRows";
import type { ArcLists, KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";

const question = (q: Partial<StoryQuestion>): StoryQuestion => ({ id: "q", text: "Who?", type: "central", status: "open", notes: "", ...q });
const plant = (p: Partial<PlantPayoff>): PlantPayoff => ({ id: "p", name: "Key", type: "object", status: "open", notes: "", ...p });
const knowledge = (k: Partial<KnowledgeItem>): KnowledgeItem => ({ id: "k", name: "Secret", type: "reveal", status: "open", notes: "", ...k });

const lists = (l: Partial<ArcLists>): ArcLists => ({ storyQuestions: [], plantPayoffs: [], knowledgeItems: [], ...l });
const boards = { activeId: "b1", planners: [{ id: "b1", name: "Main" }, { id: "b2", name: "Sequel" }] };
const positions = (entries: Record<string, CardPos>) => new Map(Object.entries(entries));
const cells = (row: ArcRow) => row.cells.map((c) => `${c.slot}${c.stack === null ? "" : `.${c.stack}`}${c.label ? ` ${c.label}` : ""}`);

describe("overview rows", () => {
  it("lists questions, then plants, then knowledge, with names, type labels and untitled names", () => {
    const rows = buildArcCells(
      lists({ knowledgeItems: [knowledge({ name: " " })], plantPayoffs: [plant({ type: "mystery" })], storyQuestions: [question({})] }),
      new Map(),
      boards,
    );
    expect(rows.map((r) => [r.kind, r.name, r.typeLabel, r.typeColor])).toEqual([
      ["sq", "Who?", "Central", "#f59e0b"],
      ["pp", "Key", "mystery", "#0d9488"],
      ["kn", "Untitled knowledge", "Reveal", "#3b82f6"],
    ]);
  });

  it("keeps a stack cell and the primary card of one slot apart, sorted by slot and stack, primary first", () => {
    const [row] = buildArcCells(
      lists({ plantPayoffs: [plant({ plantedAt: 4, stackIdx: 1, appearances: [4, 2], appearanceStacks: [null, 0], payoffAt: 9 })] }),
      new Map(),
      boards,
    );
    expect(cells(row)).toEqual(["2.0", "4", "4.1 Planted", "9 Paid Off"]);
    expect([row.startPlaced, row.endPlaced]).toEqual([true, true]);
  });

  it("merges cells at one place, the start winning over a step and a step over the end", () => {
    const [row] = buildArcCells(lists({ storyQuestions: [question({ raisedAt: 3, stages: [3, 5], answeredAt: 5 })] }), new Map(), boards);
    expect(cells(row)).toEqual(["3 Raised", "5"]);
  });

  it("follows live card uids, and shows a step without a uid at its stored place", () => {
    const item = knowledge({
      raisedAt: 1,
      cardUid: "u-start",
      stages: [2, 6],
      stageStacks: [null, 1],
      stageCardUids: ["u-mid", null],
      resolvedAt: 8,
      endCardUid: "u-gone",
    });
    const live = positions({ "u-start": { slotIdx: 3, stackIdx: 0 }, "u-mid": { slotIdx: 7, stackIdx: null } });
    const [row] = buildArcCells(lists({ knowledgeItems: [item] }), live, boards);
    expect(cells(row)).toEqual(["3.0 Introduced", "6.1", "7", "8 Resolved"]);
    expect([row.endPlaced, row.otherBoards]).toEqual([true, null]);
  });

  it("gives an item of other boards its board names and its stored places, never this board's cards", () => {
    const item = question({ plannerIds: ["b2"], raisedAt: 1, cardUid: "u1", answeredAt: null });
    const [row] = buildArcCells(lists({ storyQuestions: [item] }), positions({ u1: { slotIdx: 5, stackIdx: null } }), boards);
    expect(row.otherBoards).toEqual(["Sequel"]);
    expect(cells(row)).toEqual(["1 Raised"]);
    expect(row.endPlaced).toBe(false);
  });
});

describe("overview filters", () => {
  const rows = buildArcCells(
    lists({
      storyQuestions: [
        question({ id: "q-open", text: "Will the Heist work?", charNames: ["Ann"] }),
        question({ id: "q-answered", status: "answered" }),
        question({ id: "q-dropped", status: "dropped", charNames: ["Bo"] }),
      ],
      plantPayoffs: [plant({ id: "p-paid", status: "paid-off" }), plant({ id: "p-odd", status: "someday" })],
      knowledgeItems: [knowledge({ id: "k-resolved", status: "resolved", charNames: ["Ann", "Cy"] })],
    }),
    new Map(),
    boards,
  );
  const shown = (f: Partial<typeof openingFilters>) => filterArcRows(rows, { ...openingFilters, ...f }).map((r) => r.id);

  it.each<[string, Partial<typeof openingFilters>, string[]]>([
    ["everything at start", {}, ["q-open", "q-answered", "q-dropped", "p-paid", "p-odd", "k-resolved"]],
    ["closed: answered, paid off, resolved and dropped", { status: "closed" }, ["q-answered", "q-dropped", "p-paid", "k-resolved"]],
    ["open: every other status", { status: "open" }, ["q-open", "p-odd"]],
    ["kinds", { kinds: new Set(["pp"] as const) }, ["p-paid", "p-odd"]],
    ["characters: any of the chosen", { chars: new Set(["Cy", "Bo"]) }, ["q-dropped", "k-resolved"]],
    ["search trimmed and case-folded", { search: "  hEIST " }, ["q-open"]],
  ])("%s", (_, f, ids) => {
    expect(shown(f)).toEqual(ids);
  });
});
