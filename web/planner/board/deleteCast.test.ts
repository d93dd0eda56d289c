// @vitest-environment node
import type { Board } from "../records/boardRecord";
import type { PlannerState } from "../store/plannerStore";
import { deleteCharacter, deleteLocation } from "./deleteCast";
import { after, stateOf } from "./testing/boardFixture";

// Mara is named in every place a character can be, on both boards; Bo and Cy stay.
function project() {
  const state = stateOf(
    {
      slotIds: [1, 2],
      sceneChars: [["Mara", "Bo"], ["Bo"]],
      slotPovChars: ["Mara", "Bo"],
      slotCharMotivations: [{ Mara: [{ id: "m1" }], Bo: [{ id: "b1" }] }, null],
      slotLocations: ["Harbour", "Mill"],
      slotStacks: [[3], null],
      stackChars: [[["Mara", "Cy"]], null],
      stackPovChars: [["Mara"], null],
      stackLocations: [["Harbour"], null],
      stickyNotes: [{ id: "n1", text: "", chars: ["Mara", "Bo"], locations: ["Harbour"] }],
    },
    {
      charProfiles: { Mara: [{ id: "m1" }], Bo: [{ id: "b1" }] },
      charNotes: { Mara: "note" },
      charPhotos: { Mara: "data:image/png;base64,AA" },
      charColors: { Mara: "#ff0000" },
      charBios: { Mara: { age: "30" } },
      charFacts: { Mara: [{ id: "f1" }] },
      charBackstory: { Mara: [{ id: "s1" }] },
      extraChars: ["Mara", "Cy"],
      extraLocs: ["Harbour"],
      locProfiles: { Harbour: { notes: "", photo: null, entries: [] } },
      charPillOrder: ["Mara", "Bo"],
      charOrder: { mode: "manual", zones: { main: ["Mara"], secondary: ["Bo"], extras: ["Mara"] } },
      relTree: {
        relationships: [
          { id: "r1", chars: ["Mara", "Bo"], label: "", type: "other" },
          { id: "r2", chars: ["Mara", "Bo", "Cy"], label: "", type: "other" },
          { id: "r3", chars: ["Bo", "Cy"], label: "", type: "other" },
        ],
        charTitles: { Mara: "Captain", Bo: "Mate" },
        nodePositions: { Mara: { x: 1, y: 2 } },
        clusters: [{ id: "c1", name: "", color: "", chars: ["Mara", "Bo"] }],
      },
      cmmState: {
        groups: [{ id: "g1", name: "", chars: ["Mara", "Bo"] }],
        links: [
          { id: "l1", entries: [{ char: "Mara", type: "want", entryId: "m1" }, { char: "Bo", type: "want", entryId: "b1" }] },
          { id: "l2", entries: [{ char: "Bo", type: "want", entryId: "b1" }, { char: "Cy", type: "fear", entryId: "c1" }] },
        ],
        focusItems: [
          { id: "f1", groupId: "all", focalChar: "Mara", focalType: "want", focalEntryId: "m1", responses: [] },
          { id: "f2", groupId: "all", focalChar: "Bo", focalType: "want", focalEntryId: "b1", responses: [{ id: "x", char: "Mara", text: "" }, { id: "y", char: "Cy", text: "" }] },
        ],
      },
      storyQuestions: [{ id: "sq", text: "", charNames: ["Mara", "Bo"] }],
      plantPayoffs: [{ id: "pp", name: "", charNames: ["Mara"] }],
      knowledgeItems: [{ id: "kn", name: "", charNames: ["Mara"] }],
    },
  );
  const other: Board = {
    id: "b2",
    name: "Other",
    slotIds: [5],
    slotStacks: [[6]],
    sceneChars: [["Mara"]],
    slotPovChars: ["Mara"],
    stackChars: [[["Mara"]]],
    stackPovChars: [["Mara"]],
    slotLocations: ["Harbour"],
    stackLocations: [["Harbour"]],
    slotCharMotivations: [{ Mara: [] }],
    stickyNotes: [{ id: "n2", text: "", chars: ["Mara"] }],
  };
  return { ...state, planners: [...state.planners, other] };
}

// The active board's stored copy is refreshed from the board by the autosave; the page state is the rest.
const shown = (state: PlannerState) =>
  JSON.stringify({ board: state.board, records: state.records, others: state.planners.filter((b) => b.id !== state.activeId) });

describe("deleting a character or a location", () => {
  it("leaves the character's name nowhere on either board or in any record", () => {
    const before = project();
    expect(shown(before)).toContain("Mara");
    const next = after(before, deleteCharacter(before, "Mara"));
    expect(shown(next)).not.toContain("Mara");
  });

  it("keeps everything else: other characters, links and relationships of two or more", () => {
    const next = after(project(), deleteCharacter(project(), "Mara"));
    expect(next.board.slotChars.slice(0, 2)).toEqual([["Bo"], ["Bo"]]);
    expect(next.board.slotPovChars.slice(0, 2)).toEqual([null, "Bo"]);
    expect(next.board.slotCharMotivations[0]).toEqual({ Bo: [{ id: "b1" }] });
    expect(next.board.stackChars[0]).toEqual([["Cy"]]);
    const { relTree, cmmState, charOrder, extraChars } = next.records as unknown as Record<string, Record<string, unknown>>;
    expect((relTree.relationships as { id: string; chars: string[] }[]).map((r) => [r.id, r.chars])).toEqual([
      ["r2", ["Bo", "Cy"]],
      ["r3", ["Bo", "Cy"]],
    ]);
    expect(relTree.charTitles).toEqual({ Bo: "Mate" });
    expect((cmmState.links as { id: string }[]).map((l) => l.id)).toEqual(["l2"]);
    expect(cmmState.focusItems).toMatchObject([{ id: "f2", responses: [{ id: "y" }] }]);
    expect(cmmState.groups).toMatchObject([{ chars: ["Bo"] }]);
    expect(charOrder).toEqual({ mode: "manual", zones: { main: [], secondary: ["Bo"], extras: [] } });
    expect(extraChars).toEqual(["Cy"]);
  });

  it("leaves the location's name nowhere and keeps the other locations", () => {
    const before = project();
    const next = after(before, deleteLocation(before, "Harbour"));
    expect(shown(next)).not.toContain("Harbour");
    expect(next.board.slotLocations.slice(0, 2)).toEqual([null, "Mill"]);
  });

  it("treats names like an object's own keys as ordinary names", () => {
    const charNotes = JSON.parse('{"__proto__": "old", "Bo": "x"}');
    const state = stateOf({ slotIds: [1], sceneChars: [["__proto__", "constructor"]] }, { charNotes, extraChars: ["__proto__"] });
    const next = after(state, deleteCharacter(state, "__proto__"));
    expect(Object.keys(next.records.charNotes)).toEqual(["Bo"]);
    expect(next.records.extraChars).toEqual([]);
    expect(next.board.slotChars[0]).toEqual(["constructor"]);
  });
});
