import type { PlantPayoff, StoryQuestion } from "../../records/arcRecords";
import { cutLabel, markerPlantsFor, markerSqsFor, motivationItems } from "./markerItems";

const question = (fields: Partial<StoryQuestion>): StoryQuestion => ({ id: "q", text: "Who?", type: "central", status: "open", notes: "", ...fields });
const plant = (fields: Partial<PlantPayoff>): PlantPayoff => ({ id: "p", name: "Gun", type: "object", status: "open", notes: "", ...fields });

describe("the records anchored at the writer's beat", () => {
  const withUid = { slotIdx: 3, cardUid: "u3" };
  const withoutUid = { slotIdx: 3, cardUid: null };
  it.each([
    ["its start card", { cardUid: "u3" }, withUid, true],
    ["a middle step's card", { stageCardUids: [null, "u3"] }, withUid, true],
    ["its end card", { endCardUid: "u3" }, withUid, true],
    ["another card on the same slot", { cardUid: "u9", raisedAt: 3 }, withUid, false],
    ["raised at the slot, beat without uid", { raisedAt: 3 }, withoutUid, true],
    ["answered at the slot", { answeredAt: 3 }, withoutUid, true],
    ["a stage at the slot", { stages: [1, 3] }, withoutUid, true],
    ["raised at the slot on a stacked card", { raisedAt: 3, stackIdx: 0 }, withoutUid, false],
    ["dropped", { cardUid: "u3", status: "dropped" }, withUid, false],
  ])("a question by %s: %s", (_how, fields, beat, listed) => {
    expect(markerSqsFor([question(fields)], beat).length).toBe(listed ? 1 : 0);
  });

  it.each([
    ["planted card", { cardUid: "u3" }, withUid, true],
    ["payoff slot", { payoffAt: 3 }, withoutUid, true],
    ["an appearance", { appearances: [3] }, withoutUid, true],
    ["planted on a stacked card of the slot", { plantedAt: 3, stackIdx: 1 }, withoutUid, false],
  ])("a plant by its %s", (_how, fields, beat, listed) => {
    expect(markerPlantsFor([plant(fields)], beat).length).toBe(listed ? 1 : 0);
  });

  it("gives type colours with the kinds' fallbacks", () => {
    const [sq] = markerSqsFor([question({ cardUid: "u3", type: "theme" })], withUid);
    const [unknown] = markerPlantsFor([plant({ cardUid: "u3", type: "mystery" })], withUid);
    expect(sq).toEqual({ id: "q", label: "Who?", color: "#fb7185", subtype: "theme" });
    expect(unknown.color).toBe("#0d9488");
  });
});

describe("labels", () => {
  const seventy = "a".repeat(70);
  it.each([
    ["70 characters stay whole", seventy, seventy],
    ["71 characters lose the last", seventy + "b", seventy + "…"],
    ["an emoji at the 70th place stays whole", "a".repeat(69) + "😀tail", "a".repeat(69) + "😀…"],
  ])("%s", (_name, text, label) => {
    expect(cutLabel(text)).toBe(label);
  });
});

it("makes one motivation item per named character", () => {
  expect(motivationItems(["Mary  Ann", " ", "Bo"])).toEqual([
    { id: "char-mary-ann", label: "Mary  Ann", color: "#3b82f6", subtype: "character" },
    { id: "char-bo", label: "Bo", color: "#3b82f6", subtype: "character" },
  ]);
});
