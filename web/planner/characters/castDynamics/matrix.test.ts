import { describe, expect, it } from "vitest";
import type { CmmLink, CmmState } from "../../records/matrixRecords";
import { reorderPills } from "./CharacterBar";
import { connectionScene, reactionScene, relationshipScene, selectionScene } from "./castScenes";
import { addConnection, deleteMatrixEntry, matrixColumns, type ColumnQuery } from "./matrixColumns";
import { deleteReaction, focusItemOf, saveReaction } from "./perceptions";

const e = (id: string, type: string, text = id) => ({ id, type, text });
const profiles = {
  Ann: [e("a1", "what"), e("a2", "need"), e("a3", "fear"), e("a4", "lie")],
  Bo: [e("b1", "what", "Gold")],
  Cy: [e("c1", "ghosts"), e("c2", "stakes")],
};
const link = (id: string, entries: [string, string, string][], extra: Partial<CmmLink> = {}): CmmLink => ({
  id, entries: entries.map(([char, type, entryId]) => ({ char, type, entryId })), linkType: "clash", name: "", notes: "", isWritten: false, ...extra,
});
const links = [link("l1", [["Bo", "what", "b1"], ["Cy", "ghosts", "c1"]]), link("l2", [["Cy", "stakes", "c2"], ["Dee", "what", "x"]])];

describe("matrix columns", () => {
  const query = (q: Partial<ColumnQuery>): string[] =>
    matrixColumns({ chars: ["Ann", "Bo", "Cy", "Dee"], hidden: new Set(), filter: "all", order: "name", profiles, links, sceneChars: [], ...q });
  it.each([
    [{ filter: "content" }, ["Ann", "Bo", "Cy"]],
    [{ filter: "all" }, ["Ann", "Bo", "Cy", "Dee"]],
    [{ filter: "needs" }, ["Bo", "Cy", "Dee"]],
    [{ filter: "scenes", sceneChars: [null, ["Dee", "Bo"]] }, ["Bo", "Dee"]],
    [{ hidden: new Set(["Bo"]) }, ["Ann", "Cy", "Dee"]],
    [{ groupChars: ["Dee", "Cy", "Gone"] }, ["Cy", "Dee"]],
    [{ order: "connections" }, ["Cy", "Bo", "Dee", "Ann"]],
    [{ order: "developed" }, ["Ann", "Cy", "Bo", "Dee"]],
  ] as [Partial<ColumnQuery>, string[]][])("%j shows %j", (q, expected) => {
    expect(query(q)).toEqual(expected);
  });
});

describe("connections", () => {
  it("deleting an entry used by two connections removes both and leaves the others", () => {
    const cmm: CmmState = { groups: [], links: [...links, link("l3", [["Bo", "what", "b1"], ["Ann", "need", "a2"]]), link("l4", [["Ann", "what", "a1"], ["Bo", "what", "b2"]])] };
    const { entries, cmm: next } = deleteMatrixEntry(profiles, cmm, "Bo", "b1");
    expect(entries).toEqual([]);
    expect(next.links.map((l) => l.id)).toEqual(["l2", "l4"]);
  });
  it.each([
    ["g1", { groupId: "g1" }],
    [null, {}],
  ])("a link made with group %s selected carries it", (groupId, expected) => {
    const entries = [{ char: "Ann", type: "what", entryId: "a1" }, { char: "Bo", type: "what", entryId: "b1" }];
    const next = addConnection({ groups: [], links }, entries, "mirror", groupId, "new");
    expect(next.links[0]).toEqual({ id: "new", entries, linkType: "mirror", name: "Ann & Bo", notes: "", isWritten: false, ...expected });
    expect(next.links.slice(1)).toEqual(links);
  });
});

describe("seeded scenes", () => {
  it("a connection: notes first, one paragraph per entry, the type for an entry gone", () => {
    const l = link("l", [["Bo", "what", "b1"], ["Cy", "facing-lie", "gone"]], { notes: "  Who owns the map?  ", linkType: "trigger" });
    expect(connectionScene(l, profiles)).toEqual({
      name: "Who owns the map?",
      premise: 'Who owns the map?\n\nBo (Wants): "Gold"\n\nCy (Facing Lie): "facing-lie"',
      chars: ["Bo", "Cy"],
      linkType: "trigger",
    });
    expect(connectionScene({ ...l, notes: " ", name: "Feud" }, profiles)).toMatchObject({ name: "Feud", premise: 'Bo (Wants): "Gold"\n\nCy (Facing Lie): "facing-lie"' });
    expect(connectionScene({ ...l, notes: "" }, profiles).name).toBe("Bo & Cy");
  });
  it("a reaction, a relationship and a selection", () => {
    expect(reactionScene("Bo", "Ann", { type: "fear", text: "Drowning" }, "He laughs at it.")).toEqual({
      name: "Bo & Ann — Fears",
      premise: "Bo's perspective on Ann's fears: \"Drowning\". He laughs at it.",
      chars: ["Bo", "Ann"],
      linkType: "focus",
    });
    expect(relationshipScene({ id: "r", chars: ["Ann", "Bo", "Cy"], label: "Old crew", type: "professional" })).toEqual({
      name: "Old crew", premise: "", chars: ["Ann", "Bo", "Cy"], linkType: "professional",
    });
    expect(selectionScene(["Ann", "Bo"])).toEqual({ name: "Ann & Bo", premise: "", chars: ["Ann", "Bo"], linkType: "other" });
  });
});

describe("reactions", () => {
  const key = { groupId: "all", focalChar: "Ann", focalEntryId: "a3" };
  it("the first save creates the focus item with its type; later saves append", () => {
    let cmm: CmmState = { groups: [], links: [] };
    cmm = saveReaction(cmm, key, "fear", "Bo", "Scoffs", "r1");
    cmm = saveReaction(cmm, key, "fear", "Cy", "Shares it", "r2");
    cmm = saveReaction(cmm, { ...key, focalEntryId: "a1" }, "what", "Bo", "Helps", "r3");
    expect(cmm.focusItems).toHaveLength(2);
    expect(focusItemOf(cmm, key)).toMatchObject({ ...key, focalType: "fear", responses: [{ id: "r1", char: "Bo", text: "Scoffs" }, { id: "r2", char: "Cy", text: "Shares it" }] });
  });
  it("deleting by id removes that reaction alone, even beside one of the same text", () => {
    let cmm: CmmState = { groups: [], links: [] };
    cmm = saveReaction(cmm, key, "fear", "Bo", "Same", "r1");
    cmm = saveReaction(cmm, key, "fear", "Bo", "Same", "r2");
    expect(focusItemOf(deleteReaction(cmm, key, "r2"), key)?.responses.map((r) => r.id)).toEqual(["r1"]);
  });
});

describe("pill drag", () => {
  it.each([
    ["Cy", "Ann", false, ["Cy", "Ann", "Bo"]],
    ["Ann", "Cy", true, ["Bo", "Cy", "Ann"]],
    ["Ann", "Bo", true, ["Bo", "Ann", "Cy"]],
    ["Bo", "Bo", false, ["Ann", "Bo", "Cy"]],
  ])("%s dropped on %s (after: %s) gives %j", (moved, target, after, order) => {
    expect(reorderPills(["Ann", "Bo", "Cy"], moved, target, after)).toEqual(order);
  });
});
