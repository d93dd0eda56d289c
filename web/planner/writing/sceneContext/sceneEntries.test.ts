import { sceneEntryRows, withoutScene } from "./sceneEntries";

describe("removing an entry from a scene", () => {
  it("takes the slot out of both parallel lists, keeping the other links' stacked cards", () => {
    const fact = { id: "f", category: "skills", text: "Can pick locks", sceneRefs: [3, 5, 3], sceneRefStacks: [null, 1, 0] };
    expect(withoutScene(fact, 3)).toEqual({ ...fact, sceneRefs: [5], sceneRefStacks: [1] });
  });

  it("reads a missing stack list as primary cards and keeps it missing", () => {
    expect(withoutScene({ sceneRefs: [2, 4] }, 2)).toEqual({ sceneRefs: [4] });
  });
});

it("lists each character's motivations, then its facts and backstory linked to the slot", () => {
  const rows = sceneEntryRows(
    ["Ana", "constructor"],
    { Ana: [{ id: "m", type: "what", text: "Home" }] },
    { Ana: [{ id: "f1", category: "skills", text: "here", sceneRefs: [2] }, { id: "f2", category: "skills", text: "elsewhere", sceneRefs: [7] }] },
    { Ana: [{ id: "b", category: "trauma", text: "past", sceneRefs: [2] }] },
    2,
  );
  expect(rows.map((r) => [r.character, r.kind, r.entry.id])).toEqual([
    ["Ana", "motivation", "m"],
    ["Ana", "facts", "f1"],
    ["Ana", "backstory", "b"],
  ]);
});
