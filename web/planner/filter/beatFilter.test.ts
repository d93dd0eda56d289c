// @vitest-environment node
import type { ArcLists, PlantPayoff } from "../records/arcRecords";
import type { Board } from "../records/boardRecord";
import { boardStateFromRecord } from "../records/boardSchema";
import { colorFilterKey, colorOptions, filledSlotCount, filterBoard, filterMatches, matchingSlots } from "./beatFilter";
import { filterResults, toBoardFilter } from "./boardFilterAdapter";
import { activeFilterCount, clearFilters, emptyFilterState, toggleCharFilter, toggleInSet, type BeatFilterState } from "./filterState";

// 0: research card at draft 2, Ada, accent indigo, Act 1
// 1: Ben, done; stacked: Ben writing draft 1, Ada research done
// 2: untagged colour, chapter "Harbour" coloured indigo
// 3: fill indigo
// 4: empty slot tagged Act 1
// 5: no stage; a stacked entry whose card cannot be shown
// 6: a colour label that is not a colour
const record: Board = {
  id: "b1",
  name: "Board",
  slotIds: [1, 2, 5, 6, null, 7, 8],
  sceneChars: [["Ada"], ["Ben"], null, null, ["Ada"], null, null],
  statuses: ["draft2", "done", "wip", "wip", "done", null, "wip"],
  slotModes: ["research", "writing", "writing", "writing", "research", "writing", "writing"],
  slotActTags: ["Act 1", null, null, null, "Act 1", null, null],
  sceneColors: ["accent:#6366f1", null, null, "fill:#6366f1", "accent:#6366f1", null, "accent:red;background:url(x)"],
  slotChapterTags: [null, null, "Harbour", null, null, null, null],
  chapterColorMap: { Harbour: "#6366f1" },
  slotStacks: [null, [3, 4], null, null, null, [0], null],
  stackChars: [null, [["Ben"], ["Ada"]], null, null, null, [["Ada"]], null],
  stackStatuses: [null, ["draft1", "done"], null, null, null, [null], null],
  stackModes: [null, ["writing", "research"], null, null, null, ["writing"], null],
};

const plant = (id: string, fields: Partial<PlantPayoff>): PlantPayoff => ({
  id, name: id, type: "object", status: "open", notes: "", ...fields,
});

const arcs: ArcLists = {
  storyQuestions: [],
  knowledgeItems: [],
  plantPayoffs: [
    plant("kept", { plantedAt: 1, appearances: [-1], payoffAt: 3 }),
    plant("dropped", { status: "dropped", payoffAt: 5 }),
    plant("elsewhere", { plannerIds: ["other"], plantedAt: 6 }),
    plant("here", { plannerIds: ["b1"], appearances: [0] }),
  ],
};

const board = boardStateFromRecord(record);
const fb = filterBoard(board, arcs, "b1", ["Harbour"]);

const withSets = (sets: Partial<Record<"statusFilters" | "actFilters" | "colorFilters" | "arcFilters", string[]>>, chars: string[] = []) => {
  let state: BeatFilterState = emptyFilterState;
  for (const [name, values] of Object.entries(sets)) for (const v of values) state = toggleInSet(state, name as "statusFilters", v);
  for (const c of chars) state = toggleCharFilter(state, c);
  return state;
};

describe("beat filter", () => {
  it.each([
    ["research: a primary research card at any stage, a stacked card by its own mode", withSets({ statusFilters: ["research"] }), [0, 1], [1]],
    ["plant: live anchors of the active board only", withSets({ arcFilters: ["plant"] }), [0, 1, 3], [1]],
    ["strip colour: accent label and chapter colour, not fill", withSets({ colorFilters: ["strip:#6366f1"] }), [0, 2], []],
    ["fill colour", withSets({ colorFilters: ["fill:#6366f1"] }), [3], []],
    ["a failing primary with a passing stacked card is in both sets", withSets({}, ["Ada"]), [0, 1], [1]],
    ["an act filter never passes an empty slot", withSets({ actFilters: ["Act 1"] }), [0], []],
    ["no stage passes only filled cards, never an empty stack entry", withSets({ statusFilters: ["none"] }), [5], []],
  ])("%s", (_name, filters, matches, stacks) => {
    expect([...(filterMatches(filters, fb) ?? [])]).toEqual(matches);
    expect([...matchingSlots(filters, fb)]).toEqual(stacks);
  });

  it("clearing every filter matches nothing and filters nothing", () => {
    const cleared = clearFilters();
    expect(activeFilterCount(cleared)).toBe(0);
    expect(filterMatches(cleared, fb)).toBeNull();
    expect(matchingSlots(cleared, fb).size).toBe(0);
  });

  it.each([
    ["fill label", "fill:#DC2626", null, "fill:#DC2626"],
    ["accent label", "accent:#6366f1", "Harbour", "strip:#6366f1"],
    ["bare colour", "#22c55e", null, "strip:#22c55e"],
    ["no label: the chapter colour", null, "Harbour", "strip:#6366f1"],
    ["no label, chapter without a colour: the palette by position", null, "Dock", "strip:#6366f1"],
    ["a label that is not a colour", "fill:red", null, null],
    ["nothing", null, null, null],
  ])("colour key: %s", (_name, label, chapter, key) => {
    expect(colorFilterKey(label, chapter, fb.chapterColor)).toBe(key);
  });

  it("lists only well-formed colour keys, in slot order", () => {
    expect(colorOptions(fb)).toEqual(["strip:#6366f1", "fill:#6366f1"]);
  });

  it("the board reads no match set while only character and location filters apply", () => {
    const ada = withSets({}, ["Ada"]);
    const filter = toBoardFilter(ada, fb, filterResults(ada, fb), { openFilterPanel() {}, clearFilters() {} });
    expect(filter.filterMatches).toBeNull();
    expect(filter.characterFilterSet).toBe(true);
    expect([0, 1, 2, 4].map((slot) => filter.slotPasses(slot))).toEqual([true, true, false, false]);
    expect([filter.stackCardPasses(1, 0), filter.stackCardPasses(1, 1), filter.stackMatched(1)]).toEqual([false, true, true]);

    const withStatus = toggleInSet(ada, "statusFilters", "research");
    const narrowed = toBoardFilter(withStatus, fb, filterResults(withStatus, fb), { openFilterPanel() {}, clearFilters() {} });
    expect([...(narrowed.filterMatches ?? [])]).toEqual([0, 1]);
    expect(filledSlotCount(fb)).toBe(6);
  });
});
