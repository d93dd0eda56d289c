// @vitest-environment node
import { readArcList, readStoryQuestions } from "./arcRecordReaders";

describe("arc record readers", () => {
  it("makes a hostile question well-formed", () => {
    const [item] = readStoryQuestions([
      {
        id: "sq-1",
        text: 5,
        type: { x: 1 },
        status: "pondering",
        stages: "3",
        raisedAt: -2,
        stackIdx: "0",
        cardUid: 7,
        answeredAt: 4,
        charNames: "Mara",
        plannerIds: ["b1", 3],
        notes: null,
        arcNotes: JSON.parse('{"__proto__": {"note": "x", "color": null}, "4": {"note": "turn", "color": "url(x)"}, "x": {"note": "y"}, "6": {"note": " ", "color": null}}'),
      },
    ])!;
    expect(item).toMatchObject({
      id: "sq-1",
      text: "5",
      type: "central",
      status: "pondering",
      stages: [],
      stageStacks: null,
      stageCardUids: null,
      raisedAt: null,
      stackIdx: null,
      cardUid: null,
      answeredAt: 4,
      charNames: null,
      plannerIds: ["b1"],
      notes: "",
    });
    expect(Object.keys(item.arcNotes!)).toEqual(["4"]);
    expect(item.arcNotes!["4"]).toEqual({ note: "turn", color: null });
    expect(Object.getPrototypeOf(item.arcNotes)).toBe(Object.prototype);
  });

  it("keeps middle steps parallel when one entry is not a slot", () => {
    const [item] = readArcList("pp", [{ id: "p", appearances: [2, "x", 5], appearanceStacks: [0, 1, null], stageCardUids: ["a", "b", "c"] }])!;
    expect(item).toMatchObject({ appearances: [2, 5], appearanceStacks: [0, null], stageCardUids: ["a", "c"] });
  });

  it("gives missing and repeated ids fresh ones, keeping the first holder's", () => {
    const list = readArcList("kn", [{ id: "k" }, { id: "k" }, {}, "not a record", { id: "k", name: "third" }])!;
    expect(list).toHaveLength(4);
    expect(list[0].id).toBe("k");
    expect(new Set(list.map((item) => item.id)).size).toBe(4);
    const questions = readArcList("sq", [{ id: "q" }, { id: "q" }])!;
    expect(questions[1].id).toMatch(/^sq-\d+-[0-9a-z]+$/);
  });

  it("reads a value that is not a list as no list", () => {
    expect(readArcList("sq", { 0: {} })).toBeUndefined();
  });
});
