// @vitest-environment node
import { describe, expect, it } from "vitest";
import { characterRows, dropInOrder, moveToNextZone, removalText } from "./characterList";
import { stampEntryDates } from "./entryDateStamps";
import { orderEntries } from "./entryOrders";
import { entryKinds } from "./entryKinds";
import { restoreEntry } from "./profileEdits";

const chars = ["Ann", "Bo", "Cy", "Di"];
const manual = { mode: "manual" as const, zones: { main: ["Cy", "Gone"], secondary: ["Ann"], extras: [] } };

describe("the character list's order", () => {
  it("shows the zones with names that exist and the rest at the end of Extras", () => {
    expect(characterRows(chars, manual)).toEqual([
      { name: "Cy", zone: "main", heading: "Main" },
      { name: "Ann", zone: "secondary", heading: "Secondary" },
      { name: "Bo", zone: "extras", heading: "Extras" },
      { name: "Di", zone: "extras" },
    ]);
    expect(characterRows(["bo", "Ann"], { ...manual, mode: "alpha" }).map((r) => r.name)).toEqual(["Ann", "bo"]);
  });

  it.each([
    ["a name in no zone goes to Main", "Bo", { main: ["Cy", "Gone", "Bo"], secondary: ["Ann"], extras: [] }],
    ["Secondary goes to Extras", "Ann", { main: ["Cy", "Gone"], secondary: [], extras: ["Ann"] }],
  ])("zone button: %s", (_case, name, zones) => {
    expect(moveToNextZone(chars, manual, name).zones).toEqual(zones);
  });

  it.each([
    ["before a row of another zone", "Di", "Ann", "before" as const, { main: ["Cy"], secondary: ["Di", "Ann"], extras: ["Bo"] }],
    ["after a row shown in Extras only", "Cy", "Bo", "after" as const, { main: [], secondary: ["Ann"], extras: ["Bo", "Cy", "Di"] }],
  ])("drop %s", (_case, dragged, target, where, zones) => {
    expect(dropInOrder(chars, manual, dragged, target, where).zones).toEqual(zones);
  });

  it.each([
    [{ motivations: 1, facts: 0, backstory: 0 }, "1 motivation entry, notes"],
    [{ motivations: 2, facts: 1, backstory: 3 }, "2 motivation entries, 1 fact, 3 backstory entries, notes"],
    [{ motivations: 0, facts: 2, backstory: 1 }, "2 facts, 1 backstory entry, notes"],
    [{ motivations: 0, facts: 0, backstory: 0 }, "data: notes, photo"],
  ])("removal text for %o", (counts, part) => {
    expect(removalText(counts)).toContain(part);
  });
});

describe("entry lists", () => {
  const facts = [
    { id: "a", text: "b", category: "skills", sceneRefs: [1] },
    { id: "b", text: "a", category: "odd", date: "2001-01-01" },
    { id: "c", text: "c", category: "beliefs", date: "1999-01-01", sceneRefs: [1, 2] },
    { id: "d", text: "B", category: "skills" },
  ];
  const rules = { kindOf: (e: { category: string }) => e.category, table: entryKinds.facts.table, groupTimeline: true };
  it.each([
    ["timeline", ["c", "b", "a", "d"]],
    ["grouped", ["c", "a", "d", "b"]],
    ["alpha", ["b", "a", "d", "c"]],
    ["used", ["c", "a", "b", "d"]],
  ] as const)("%s order", (order, ids) => {
    expect(orderEntries(facts, order, rules).map((e) => e.id)).toEqual(ids);
  });

  it("puts a deleted entry back at its place in the list as it is now, once", () => {
    const now = [{ id: "a", text: "A" }, { id: "c", text: "C edited" }];
    expect(restoreEntry(now, { id: "b", text: "B" }, 1).map((e) => e.text)).toEqual(["A", "B", "C edited"]);
    expect(restoreEntry(now, { id: "b", text: "B" }, 9).map((e) => e.id)).toEqual(["a", "c", "b"]);
    expect(restoreEntry(now, { id: "a", text: "A" }, 0)).toEqual(now);
  });

  it("dates the scenes of a linked entry whose date changed, and only those that exist", () => {
    const before = [{ id: "e", text: "", sceneRefs: [0, 5], date: null }, { id: "f", text: "", sceneRefs: [1] }];
    const after = [{ ...before[0], date: "2020-02-02" }, { ...before[1] }, { id: "new", text: "", sceneRefs: [2], date: "1990-01-01" }];
    expect(stampEntryDates(["x", "y", null], before, after, 3)).toEqual(["2020-02-02", "y", null]);
    expect(stampEntryDates([], before, before, 3)).toBeNull();
    expect(stampEntryDates(["x"], after, [{ ...after[0], date: null }], 1)).toEqual([null]);
  });
});
