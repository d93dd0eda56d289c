// @vitest-environment node
import { describe, expect, it } from "vitest";
import { SERVICE_BASE } from "../../platform/serviceBase";
import { readProjectRecord } from "./projectRecords";
import { readCharBios, readCharFacts, readCharOrder, readCharPhotos, readCharProfiles } from "./characterRecords";
import { readLocationProfiles } from "./locationRecords";
import { readCmmState } from "./matrixRecords";
import { isDrawnRelationship, normalizeRelationship, readRelTree, relationshipTypeLabel } from "./relationshipRecords";
import { own, withOwn } from "./recordValues";

const hostile = JSON.parse('{"__proto__": [{"id": "p1", "type": "fear", "text": "Cold"}], "constructor": [{"id": "c1", "text": "Fire"}]}');

describe("character entry readers", () => {
  it("keep entries under any name, own keys only", () => {
    const profiles = readCharProfiles(hostile)!;
    expect(Object.getPrototypeOf(profiles)).toBe(Object.prototype);
    expect(own(profiles, "__proto__")).toEqual([{ id: "p1", type: "fear", text: "Cold" }]);
    expect(own(profiles, "constructor")).toEqual([{ id: "c1", type: "what", text: "Fire" }]);
    expect(own(readCharProfiles({})!, "constructor")).toBeUndefined();
    const updated = withOwn(profiles, "__proto__", []);
    expect(Object.getPrototypeOf(updated)).toBe(Object.prototype);
    expect(Object.keys(updated)).toEqual(["__proto__", "constructor"]);
  });

  it.each([
    ["a record that is no map", 5, undefined],
    ["a list value", { Ann: "text" }, {}],
    ["entries that are no maps", { Ann: [null, 3, "x"] }, { Ann: [] }],
    ["wrong field types", { Ann: [{ id: 4, text: 9, category: 2, date: "12 May", ageAtEvent: -3 }] }, { Ann: [{ id: expect.any(String), text: "", category: "personality" }] }],
    [
      "scene links with stray values and short stack lists",
      { Ann: [{ id: "f", text: "t", category: "habits", sceneRefs: [2, "3", -1, 4], sceneRefStacks: [1] }] },
      { Ann: [{ id: "f", text: "t", category: "habits", sceneRefs: [2, 4], sceneRefStacks: [1, null] }] },
    ],
    ["a good entry as stored", { Ann: [{ id: "f", text: "t", category: "odd", date: "1990-02-03", ageAtEvent: 7 }] }, { Ann: [{ id: "f", text: "t", category: "odd", date: "1990-02-03", ageAtEvent: 7 }] }],
  ])("facts: %s", (_case, stored, read) => {
    expect(readCharFacts(stored)).toEqual(read);
  });

  it("give an entry without id one id, kept when the record is read again", () => {
    const first = readCharFacts({ Ann: [{ text: "x" }] })!;
    const id = first.Ann[0].id;
    expect(id).toMatch(/^\d+-[0-9a-z]+$/);
    expect(readCharFacts(first)!.Ann[0].id).toBe(id);
  });

  it("read bios as the eleven strings, photos as image data only, the order with each name once", () => {
    expect(readCharBios({ Ann: { age: 34, gender: "f", mood: "x", height: {} } })).toEqual({ Ann: { age: "34", gender: "f" } });
    expect(readCharPhotos({ Ann: "data:image/webp;base64,AA", Bo: "https://x/y.png", Cy: "javascript:alert(1)", Di: 3 })).toEqual({
      Ann: "data:image/webp;base64,AA",
    });
    expect(readCharOrder({ mode: "zones", zones: { main: ["A", "B", 3], secondary: ["B", "C"], extras: "D" } })).toEqual({
      mode: "alpha",
      zones: { main: ["A", "B"], secondary: ["C"], extras: [] },
    });
    expect(readProjectRecord("charOrder", null)).toEqual({ mode: "alpha", zones: { main: [], secondary: [], extras: [] } });
  });
});

describe("location profiles", () => {
  it("read notes, photo and answers; a photo is raster image data, never another address", () => {
    const read = readLocationProfiles({
      Mill: { notes: 3, photo: "data:image/webp;base64,AA", entries: [{ id: "e", field: "power", text: "Miller", ageAtEvent: 4 }, 7] },
      Dock: { photo: "http://x" },
      Quay: { photo: "https://example.org/laughs.svg" },
      Pier: { photo: "data:image/svg+xml;base64,PHN2Zz4=" },
      Gate: "no",
    });
    expect(read).toEqual({
      Mill: { notes: "", photo: "data:image/webp;base64,AA", entries: [{ id: "e", field: "power", text: "Miller" }] },
      Dock: { notes: "", photo: null, entries: [] },
      Quay: { notes: "", photo: null, entries: [] },
      Pier: { notes: "", photo: null, entries: [] },
    });
  });

  it("take the service's placeholder photos, and no other address of the service", () => {
    const seed = `${SERVICE_BASE}/seed/mill/800/400`;
    const read = readLocationProfiles({ Mill: { photo: seed }, Dock: { photo: `${SERVICE_BASE}/api/auth/me` } });
    expect([read?.Mill.photo, read?.Dock.photo]).toEqual([seed, null]);
  });
});

describe("matrix record", () => {
  it.each([
    ["both older sides", { charA: "Ann", typeA: "fear", entryIdA: "1", charB: "Bo", typeB: "need", entryIdB: "2" }, ["Ann", "Bo"]],
    ["a side missing its entry id", { charA: "Ann", typeA: "fear", charB: "Bo", typeB: "need", entryIdB: "2" }, ["Bo"]],
    ["entries over the older fields", { entries: [{ char: "Cy", type: "lie", entryId: "3" }], charA: "Ann", typeA: "fear", entryIdA: "1" }, ["Cy"]],
  ])("a link with %s", (_case, link, chars) => {
    const state = readCmmState({ links: [{ id: "l", linkType: "mirror", ...link }] })!;
    expect(state.links[0].entries.map((e) => e.char)).toEqual(chars);
  });

  it("gives a response without id one when read, and keeps it", () => {
    const state = readCmmState({ focusItems: [{ id: "fr-1", focalChar: "Ann", responses: [{ char: "Bo", text: "Hm" }, { id: "fr-9", char: "Cy" }] }] })!;
    const [first, second] = state.focusItems![0].responses;
    expect(first.id).toMatch(/^fr-\d+-[0-9a-z]+$/);
    expect(second).toEqual({ id: "fr-9", char: "Cy", text: "" });
    expect(readCmmState(state)!.focusItems![0].responses[0].id).toBe(first.id);
    expect(readCmmState({})).toEqual({ groups: [], links: [] });
  });
});

describe("relationships", () => {
  it.each([
    ["two chars", { chars: ["Ann", "Bo"] }, ["Ann", "Bo"], true],
    ["an older pair", { chars: ["Ann"], charA: "Ann", charB: "Bo" }, ["Ann", "Bo"], true],
    ["one name and no pair", { chars: ["Ann"] }, ["Ann"], false],
    ["a pair with one side missing", { charA: "Ann" }, [], false],
  ])("%s", (_case, stored, chars, drawn) => {
    const r = normalizeRelationship({ id: "r", type: "mentor", ...stored });
    expect(r.chars).toEqual(chars);
    expect(isDrawnRelationship(r)).toBe(drawn);
  });

  it("shows a custom label only for other, and reads the map's own keys", () => {
    expect(relationshipTypeLabel({ type: "other", customTypeLabel: "Rivals" })).toBe("Rivals");
    expect(relationshipTypeLabel({ type: "mentor", customTypeLabel: "Rivals" })).toBe("Mentor");
    expect(relationshipTypeLabel({ type: "constructor" })).toBe("Other");
    const tree = readRelTree({ charTitles: JSON.parse('{"__proto__": "The Quiet One", "Bo": 3}'), nodePositions: { Ann: { x: 1, y: "2" } } })!;
    expect(own(tree.charTitles, "__proto__")).toBe("The Quiet One");
    expect(tree.nodePositions).toEqual({});
  });
});
