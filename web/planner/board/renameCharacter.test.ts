// @vitest-environment node
import type { Board } from "../records/boardRecord";
import { renameCharacter } from "./renameCharacter";
import { after, stateOf } from "./testing/boardFixture";

function project() {
  const state = stateOf(
    {
      slotIds: [1, 2],
      sceneChars: [["Ann", "Bo"], ["Bo"]],
      slotPovChars: ["Ann", null],
      slotCharMotivations: [{ Ann: [{ id: "m1" }] }, null],
      slotStacks: [[3], null],
      stackChars: [[["Ann"]], null],
      stackPovChars: [["Ann"], null],
      stickyNotes: [{ id: "n1", text: "", chars: ["Ann"] }],
    },
    {
      charProfiles: { Ann: [{ id: "m1" }, { id: "m2" }], Anna: [{ id: "m1" }, { id: "m9" }] },
      charBios: { Ann: "Born at sea", Anna: "" },
      charPhotos: { Ann: "ann.png", Anna: "anna.png" },
      extraChars: ["Ann", "Anna"],
      charPillOrder: ["Bo", "Ann"],
      charOrder: { mode: "custom", zones: { main: ["Ann"], secondary: [], extras: [] } },
      relTree: {
        relationships: [{ chars: ["Ann", "Bo"], charA: "Ann", charB: "Bo" }],
        charTitles: { Ann: "Captain" },
        nodePositions: { Ann: { x: 1, y: 2 } },
        clusters: [{ chars: ["Ann"] }],
      },
      cmmState: { groups: [{ chars: ["Ann"] }], links: [{ charA: "Ann", charB: "Bo", entries: [{ char: "Ann", entryId: "m1" }] }] },
      storyQuestions: [{ id: "sq", text: "", charNames: ["Ann"] }],
    },
  );
  const other: Board = { id: "b2", name: "Other", slotIds: [5], sceneChars: [["Ann"]], slotPovChars: ["Ann"] };
  return { ...state, planners: [...state.planners, other] };
}

describe("renameCharacter", () => {
  it.each([
    ["the same name with spaces around it", "  Ann  "],
    ["an empty name", "   "],
  ])("changes nothing for %s", (_, name) => {
    expect(renameCharacter(project(), "Ann", name)).toBeNull();
  });

  it("renames the character on every board and in every record", () => {
    const next = after(project(), renameCharacter(project(), "Ann", " Annie "));
    expect(next.board.slotChars.slice(0, 2)).toEqual([["Annie", "Bo"], ["Bo"]]);
    expect(next.board.slotPovChars[0]).toBe("Annie");
    expect(next.board.slotCharMotivations[0]).toEqual({ Annie: [{ id: "m1" }] });
    expect(next.board.stackChars[0]).toEqual([["Annie"]]);
    expect(next.board.stackPovChars[0]).toEqual(["Annie"]);
    expect(next.board.stickyNotes[0]).toMatchObject({ chars: ["Annie"] });
    const other = next.planners.find((b) => b.id === "b2")!;
    expect([other.sceneChars, other.slotPovChars]).toEqual([[["Annie"]], ["Annie"]]);
    const { records } = next;
    expect(records.charBios).toEqual({ Annie: "Born at sea", Anna: "" });
    expect(records.charPillOrder).toEqual(["Bo", "Annie"]);
    expect(records.charOrder.zones.main).toEqual(["Annie"]);
    expect(records.relTree).toEqual({
      relationships: [{ chars: ["Annie", "Bo"], charA: "Annie", charB: "Bo" }],
      charTitles: { Annie: "Captain" },
      nodePositions: { Annie: { x: 1, y: 2 } },
      clusters: [{ chars: ["Annie"] }],
    });
    expect(records.cmmState).toEqual({
      groups: [{ chars: ["Annie"] }],
      links: [{ charA: "Annie", charB: "Bo", entries: [{ char: "Annie", entryId: "m1" }] }],
    });
    expect(records.storyQuestions[0].charNames).toEqual(["Annie"]);
  });

  it("merges onto an existing character: lists joined, its own values kept, empty ones filled", () => {
    const next = after(project(), renameCharacter(project(), "Ann", "Anna"));
    const { records } = next;
    expect(records.charProfiles).toEqual({ Anna: [{ id: "m1" }, { id: "m9" }, { id: "m2" }] });
    expect(records.charPhotos).toEqual({ Anna: "anna.png" });
    expect(records.charBios).toEqual({ Anna: "Born at sea" });
    expect(records.extraChars).toEqual(["Anna"]);
  });

  it("reaches the matrix's focus items and their responses", () => {
    const state = project();
    const cmmState = {
      ...state.records.cmmState,
      focusItems: [{ id: "fr-1", focalChar: "Ann", responses: [{ id: "fr-2", char: "Ann", text: "" }, { id: "fr-3", char: "Bo", text: "" }] }],
    };
    const next = after(state, renameCharacter({ ...state, records: { ...state.records, cmmState } }, "Ann", "Annie"));
    const [item] = next.records.cmmState.focusItems as { focalChar: string; responses: { char: string }[] }[];
    expect([item.focalChar, item.responses.map((x) => x.char)]).toEqual(["Annie", ["Annie", "Bo"]]);
  });

  it.each(["constructor", "__proto__"])("renames a character called %s like any other, and onto that name", (name) => {
    const state = project();
    const records = { ...state.records, charBios: JSON.parse(`{"${name}": {"age": "40"}, "Bo": {"age": "3"}}`) };
    const from = after(state, renameCharacter({ ...state, records }, name, "Cy")).records.charBios;
    expect(from).toEqual({ Bo: { age: "3" }, Cy: { age: "40" } });
    const onto = after(state, renameCharacter({ ...state, records }, "Bo", name)).records.charBios;
    expect(Object.getPrototypeOf(onto)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(onto, name)?.value).toEqual({ age: "40" });
    expect(Object.keys(onto)).toEqual([name]);
  });
});
