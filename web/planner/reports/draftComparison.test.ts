import { compareDrafts, readDraftFile, type DraftSnapshot } from "./draftComparison";

const p = (words: number) => `<p>${Array.from({ length: words }, () => "word").join(" ")}</p>`;

function board(id: string, titles: (string | null)[], words: number[], extra: Record<string, unknown> = {}) {
  return { id, slotIds: titles.map(() => -1), titles, notes: words.map((n) => (n ? p(n) : null)), ...extra };
}

const snapshot = (scenes: [string, string, number][], more: Partial<DraftSnapshot> = {}): DraftSnapshot => ({
  scenes: scenes.map(([key, title, words]) => ({ key, title, words })),
  plants: 0,
  questions: 0,
  paidOff: 0,
  answered: 0,
  totalWords: scenes.reduce((sum, [, , words]) => sum + words, 0),
  ...more,
});

describe("reading an earlier draft", () => {
  it.each(["not json {", "[1, 2]", "null", JSON.stringify({ planners: [{ id: "" }] })])("refuses %s", (text) => {
    expect(() => readDraftFile(text, "b1")).toThrow();
  });

  it("takes the object itself when planners is empty, counting written words and never the targets", () => {
    const draft = readDraftFile(JSON.stringify({ planners: [], ...board("b1", [" Harbour ", null], [3, 0], { slotWordCounts: [2000, 900] }) }), "b1");
    expect(draft.scenes).toEqual([
      { key: "harbour", title: "Harbour", words: 3 },
      { key: "scene-1", title: "Untitled scene 2", words: 0 },
    ]);
    expect(draft.totalWords).toBe(3);
  });

  it.each([
    ["the open board's id", "b2", { activeId: "b3" }, "two"],
    ["the file's active board", "missing", { activeId: "b3" }, "three"],
    ["the first board", "missing", { activeId: 7 }, "one"],
  ])("picks %s from a three-board file", (_name, boardId, more, title) => {
    const file = { planners: [board("b1", ["One"], [1]), board("b2", ["Two"], [2]), board("b3", ["Three"], [3])], ...more };
    expect(readDraftFile(JSON.stringify(file), boardId).scenes.map((scene) => scene.key)).toEqual([title]);
  });

  it("skips chapter headers, adds stacked prose and counts threads of the right shape", () => {
    const stored = {
      ...board("b1", ["Part", "Storm"], [0, 2]),
      slotIds: [-2, -1],
      slotStacks: [null, [5]],
      stackNotes: [null, [p(4)]],
    };
    const file = {
      planners: [stored],
      plantPayoffs: [{ status: "paid-off" }, { status: "open" }, "junk"],
      storyQuestions: { status: "answered" },
    };
    const draft = readDraftFile(JSON.stringify(file), "b1");
    expect(draft.scenes).toEqual([{ key: "storm", title: "Storm", words: 6 }]);
    expect(draft).toMatchObject({ plants: 2, paidOff: 1, questions: 0, answered: 0 });
  });
});

describe("comparing drafts", () => {
  it("finds added, removed and changed scenes, an untitled scene 4 in both being neither", () => {
    const then = snapshot([["harbour", "Harbour", 100], ["storm", "Storm", 50], ["scene-3", "Untitled scene 4", 0], ["fog", "Fog", 10]], { plants: 2, paidOff: 0 });
    const now = snapshot([["harbour", "Harbour", 90], ["storm", "Storm", 80], ["scene-3", "Untitled scene 4", 0], ["dawn", "Dawn", 5]], {
      plants: 3,
      questions: 1,
      paidOff: 1,
      answered: 1,
    });
    const diff = compareDrafts(now, then);
    expect(diff.added.map((scene) => scene.title)).toEqual(["Dawn"]);
    expect(diff.removed.map((scene) => scene.title)).toEqual(["Fog"]);
    expect(diff.changed).toEqual([{ title: "Storm", delta: 30 }, { title: "Harbour", delta: -10 }]);
    expect(diff).toMatchObject({ wordChange: 15, threadChange: 2, newlyResolved: 2, scenesBefore: 4, scenesNow: 4 });
  });

  it("counts a repeated title once", () => {
    const diff = compareDrafts(snapshot([["storm", "Storm", 5], ["storm", "Storm", 9]]), snapshot([]));
    expect(diff.added).toHaveLength(1);
  });
});
