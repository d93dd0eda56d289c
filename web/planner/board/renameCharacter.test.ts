// @vitest-environment node
import type { Board } from "../model/boardRecord";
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
});
