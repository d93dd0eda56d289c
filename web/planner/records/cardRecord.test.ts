// @vitest-environment node
import { normaliseCard, psychCardToCard } from "./cardRecord";

describe("normaliseCard", () => {
  it("takes over the technique's fields", () => {
    expect(
      normaliseCard({
        id: 12,
        name: "Ticking Clock",
        techniqueNumber: "T-012",
        categoryName: "Tension and Suspense",
        lensColor: "#2563eb",
        pacingDelta: "Acceleration",
        cognitiveLoad: "Medium",
        powerSuspense: 5,
        definition: "A deadline the reader can hear.",
      }),
    ).toEqual({
      id: 12,
      name: "Ticking Clock",
      techniqueNumber: "T-012",
      categoryName: "Tension and Suspense",
      lensColor: "#2563eb",
      pacingDelta: "Acceleration",
      cognitiveLoad: "Medium",
      powerSuspense: 5,
      definition: "A deadline the reader can hear.",
    });
  });

  it("fills missing fields with empty text or null", () => {
    expect(normaliseCard({ id: 3, name: "Bare" })).toEqual({
      id: 3,
      name: "Bare",
      techniqueNumber: "",
      categoryName: "",
      lensColor: null,
      pacingDelta: null,
      cognitiveLoad: null,
      powerSuspense: null,
      definition: "",
    });
  });

  it("drops values of the wrong kind instead of passing them on", () => {
    const card = normaliseCard({
      id: 4,
      name: { html: "<b>x</b>" } as unknown as string,
      techniqueNumber: 17 as unknown as string,
      lensColor: "red; background:url(https://example.invalid/x)",
      pacingDelta: "Warp",
      cognitiveLoad: "high",
      powerSuspense: "5" as unknown as number,
      definition: null,
    });
    expect(card).toMatchObject({
      name: "",
      techniqueNumber: "17",
      lensColor: null,
      pacingDelta: null,
      cognitiveLoad: null,
      powerSuspense: null,
      definition: "",
    });
  });

  it.each([
    ["#A1b2C3", "#A1b2C3"],
    ["#abc", null],
    ["a1b2c3", null],
    ["#a1b2c3 ", null],
    ["#a1b2c3ff", null],
  ])("uses the colour %j as %j", (lensColor, expected) => {
    expect(normaliseCard({ id: 1, name: "n", lensColor }).lensColor).toBe(expected);
  });
});

describe("psychCardToCard", () => {
  it("maps a psychology card onto the board's card record", () => {
    expect(
      psychCardToCard({
        id: 7,
        title: "Shame",
        cardNum: "PS-07",
        lensName: "The Self",
        lensColor: "#7c3aed",
        definition: "The self as the problem.",
        powerLogic: 6,
        powerEmpathy: 7,
        powerSuspense: 9,
      }),
    ).toEqual({
      id: -100007,
      name: "Shame",
      techniqueNumber: "PS-07",
      categoryName: "The Self",
      lensColor: "#7c3aed",
      pacingDelta: "Static",
      cognitiveLoad: "High",
      powerSuspense: 9,
      definition: "The self as the problem.",
    });
  });

  it.each([
    [undefined, null, null],
    [0, null, null],
    [1, "Deceleration", "Low"],
    [3, "Deceleration", "Low"],
    [4, "Static", "Medium"],
    [6, "Static", "Medium"],
    [7, "Acceleration", "High"],
    [9, "Acceleration", "High"],
  ])("maps power %j to pacing %j and load %j", (power, pacing, load) => {
    const card = psychCardToCard({ id: 1, title: "t", powerLogic: power, powerEmpathy: power });
    expect([card.pacingDelta, card.cognitiveLoad]).toEqual([pacing, load]);
  });
});
