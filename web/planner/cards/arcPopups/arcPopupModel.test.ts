import { describe, expect, it } from "vitest";
import type { CardPlantPayoff, CardStoryQuestion } from "../scene/arcRows";
import {
  anchorPressValue,
  arcPopupPlacement,
  emptyTexts,
  plantSections,
  plantToggles,
  popupSizes,
  questionSections,
  questionToggles,
  suggestionScore,
  type PopupCard,
} from "./arcPopupModel";

const scene: PopupCard = {
  uid: null,
  slotIndex: 4,
  stackIndex: null,
  title: "The night",
  chars: ["Mara", "Jonas"],
  location: "Harbour",
};

describe("suggestion score", () => {
  it.each([
    ["Will Mara tell Jonas at the harbour that night?", 26],
    ["Does Mara know?", 10],
    ["What happened at the harbour?", 5],
    ["Is the storm over?", 0],
    ["night falls", 1],
  ])("%s scores %i", (text, score) => {
    expect(suggestionScore(text, scene)).toBe(score);
  });

  it("lists scored questions highest first, ties in list order, and drops the list while filtering", () => {
    const questions: CardStoryQuestion[] = [
      { id: "a", text: "Will Jonas stay?", type: "central", status: "open" },
      { id: "b", text: "Is the storm over?", type: "theme", status: "open" },
      { id: "c", text: "Mara and Jonas at the harbour", type: "subplot", status: "open" },
      { id: "d", text: "Does Mara lie?", type: "central", status: "open" },
      { id: "e", text: "Mara at the harbour, answered", type: "central", status: "answered" },
    ];
    const open = questionSections(questions, scene, "");
    expect(open.suggested.map((q) => q.id)).toEqual(["c", "a", "d"]);
    expect(open.groups.map((g) => [g.type, g.items.map((q) => q.id)])).toEqual([["theme", ["b"]]]);
    expect(open.openCount).toBe(4);

    const filtered = questionSections(questions, scene, "MARA");
    expect(filtered.suggested).toEqual([]);
    expect(filtered.groups.map((g) => [g.type, g.items.map((q) => q.id)])).toEqual([
      ["central", ["d"]],
      ["subplot", ["c"]],
    ]);
  });

  it("links anchored questions and those naming the title or POV character, answered ones included", () => {
    const questions: CardStoryQuestion[] = [
      { id: "raised", text: "x", status: "answered", raisedAt: 4 },
      { id: "named", text: "y", status: "open", charNames: ["Mara"] },
      { id: "elsewhere", text: "Mara?", status: "open", raisedAt: 2 },
    ];
    const sections = questionSections(questions, { ...scene, povChar: "Mara" }, "");
    expect(sections.linked.map((q) => q.id)).toEqual(["raised", "named"]);
    expect(sections.suggested.map((q) => q.id)).toEqual(["elsewhere"]);
  });
});

describe("plant sections", () => {
  it("lists a dropped plant where it is linked, never under the others", () => {
    const plants: CardPlantPayoff[] = [
      { id: "here", name: "knife", status: "dropped", plantedAt: 4 },
      { id: "gone", name: "rope", status: "dropped", plantedAt: 1 },
      { id: "open", name: "letter", status: "open" },
    ];
    const sections = plantSections(plants, scene, "");
    expect(sections.linked.map((p) => p.id)).toEqual(["here"]);
    expect(sections.other.map((p) => p.id)).toEqual(["open"]);
    expect(plantSections(plants, scene, "LET").other.map((p) => p.id)).toEqual(["open"]);
  });
});

describe("lit toggles", () => {
  const primary: PopupCard = { uid: null, slotIndex: 3, stackIndex: null };
  const stacked: PopupCard = { uid: null, slotIndex: 3, stackIndex: 1 };
  const withUid: PopupCard = { uid: "u1", slotIndex: 3, stackIndex: 1 };
  const question = (fields: Partial<CardStoryQuestion>): CardStoryQuestion => ({ id: "q", ...fields });

  it.each<[string, PopupCard, Partial<CardStoryQuestion>, [boolean, boolean, boolean]]>([
    ["primary start", primary, { raisedAt: 3 }, [true, false, false]],
    ["primary start held by a stacked card", primary, { raisedAt: 3, stackIdx: 1 }, [false, false, false]],
    ["stacked start", stacked, { raisedAt: 3, stackIdx: 1 }, [true, false, false]],
    ["primary end", primary, { answeredAt: 3 }, [false, false, true]],
    ["stacked end by its own stack field", stacked, { answeredAt: 3, answeredStackIdx: 1 }, [false, false, true]],
    ["stacked end not lit by the start's stack field", stacked, { answeredAt: 3, stackIdx: 1 }, [false, false, false]],
    ["primary stage", primary, { stages: [3] }, [false, true, false]],
    ["stacked stage by the step's stack", stacked, { stages: [3], stageStacks: [1] }, [false, true, false]],
    ["primary not lit by a stacked stage", primary, { stages: [3], stageStacks: [1] }, [false, false, false]],
    ["uid start", withUid, { raisedAt: 9, cardUid: "u1" }, [true, false, false]],
    ["uid stage", withUid, { stageCardUids: ["u0", "u1"] }, [false, true, false]],
    ["uid end", withUid, { endCardUid: "u1" }, [false, false, true]],
    ["uid ignores slot anchors", withUid, { raisedAt: 3, stackIdx: 1, answeredAt: 3 }, [false, false, false]],
  ])("%s", (_name, card, fields, [start, stage, end]) => {
    expect(questionToggles(question(fields), card)).toEqual({ start, stage, end, disabled: false });
  });

  it("reads a plant's own anchor fields", () => {
    const plant: CardPlantPayoff = { id: "p", payoffAt: 3, payoffStackIdx: 1, appearances: [3], appearanceStacks: [null] };
    expect(plantToggles(plant, stacked)).toEqual({ start: false, stage: false, end: true, disabled: false });
    expect(plantToggles(plant, primary)).toEqual({ start: false, stage: true, end: false, disabled: false });
  });

  it("disables every toggle of a card with neither uid nor slot", () => {
    const card: PopupCard = { uid: null, slotIndex: null, stackIndex: null };
    expect(questionToggles(question({ raisedAt: 0 }), card)).toEqual({ start: false, stage: false, end: false, disabled: true });
  });

  it.each([
    [true, null],
    [false, 3],
  ])("a press on a toggle lit %s sends %s", (lit, sent) => {
    expect(anchorPressValue(lit, primary)).toBe(sent);
  });
});

describe("empty texts", () => {
  it.each<[Parameters<typeof emptyTexts>, string[]]>([
    [["sq", "scene", ""], ["No open questions yet.", "Type one above to get started."]],
    [["sq", "scene", " ship "], ['No questions match "ship"']],
    [["pp", "scene", ""], ["No plants yet.", "Name one above to get started."]],
    [["pp", "scene", "rope"], ['No plants match "rope"']],
    [["sq", "stack", ""], ["No questions yet.", "Raise one above."]],
    [["pp", "stack", ""], ["No plants yet.", "Name one above to get started."]],
  ])("%j", (args, lines) => {
    expect(emptyTexts(...args)).toEqual(lines);
  });
});

describe("placement", () => {
  const window = { width: 1280, height: 800 };
  it.each([
    ["below with room", { top: 100, bottom: 120, left: 50 }, { left: 50, top: 124, maxHeight: 560, below: true }],
    ["above near the bottom, its bottom edge by the button", { top: 700, bottom: 720, left: 50 }, { left: 50, bottom: 104, maxHeight: 560, below: false }],
    ["kept inside on the right", { top: 100, bottom: 120, left: 1200 }, { left: 904, top: 124, maxHeight: 560, below: true }],
    ["kept inside at the top", { top: 300, bottom: 620, left: 0 }, { left: 8, bottom: 504, maxHeight: 288, below: false }],
  ])("%s", (_name, button, expected) => {
    const placed = arcPopupPlacement(button, window, popupSizes.scene.sq);
    expect(placed).toEqual(expected);
  });
});
