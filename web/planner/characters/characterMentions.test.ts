import { describe, expect, it } from "vitest";
import { scanCharacterMentions, tagMentions, type MentionBoard } from "./characterMentions";

/** A board of primary cards only: one title per slot, optional notes and tags. */
function board(titles: readonly (string | null)[], extra: Partial<MentionBoard> = {}): MentionBoard {
  return {
    slotTitles: titles,
    slotNotes: titles.map(() => null),
    slotChars: titles.map(() => null),
    stackSlots: titles.map(() => null),
    stackTitles: titles.map(() => null),
    stackNotes: titles.map(() => null),
    stackChars: titles.map(() => null),
    ...extra,
  };
}

const slots = (results: ReturnType<typeof scanCharacterMentions>) => Object.fromEntries(results.map((r) => [r.name, r.matches.map((m) => (m.stackIdx === null ? m.slotIdx : `${m.slotIdx}.${m.stackIdx}`))]));

describe("scanCharacterMentions", () => {
  it.each([
    ["the first word as written and in upper case, not in lower case or inside a longer word", ["Kel Ardent Vos"], ["Kel waits", "KEL!", "kel waits", "Kelby"], { "Kel Ardent Vos": [0, 1] }],
    ["two characters sharing the first word are each found", ["Kel Ardent", "Kel Morrow"], ["Kel", "none", "and Kel"], { "Kel Ardent": [0, 2], "Kel Morrow": [0, 2] }],
    ["a first word ending in a full stop only before a letter, digit or underscore", ["Dr. Hale"], ["Dr. Hale arrives", "Dr.Hale", "Dr.", "(Dr._x)"], { "Dr. Hale": [1, 3] }],
    ["blank names are skipped", ["", "   ", "Ann"], ["Ann"], { Ann: [0] }],
    ["letters beyond ASCII are part of the word", ["Zoë Park", "Élise", "Ana"], ["Zoë smiles", "ÉLISE.", "Anaïs", "Zoëy"], { "Zoë Park": [0], Élise: [1] }],
    ["characters with a meaning in patterns are taken as written", ["C+D Dev", "Jo(e"], ["C+D is here", "CCD is here", "see Jo(e"], { "C+D Dev": [0], "Jo(e": [2] }],
  ])("%s", (_, names, titles, expected) => {
    expect(slots(scanCharacterMentions(names, board(titles)))).toEqual(expected);
  });

  it("skips cards tagged with the full name, reads HTML notes as text, and scans only stack positions that hold a card", () => {
    const b = board(["Kel", "x", null], {
      slotChars: [["Kel Ardent"], null, null],
      slotNotes: [null, "<p>Here <b>K</b>el&nbsp;waits</p>", null],
      stackSlots: [null, [null, { id: 1, uid: "u1" }], [{ id: 2, uid: "u2" }]],
      stackTitles: [null, ["Kel", "Kel"], [null]],
      stackNotes: [null, null, ["<i>Kel</i>"]],
      stackChars: [null, [null, null], [["Kel Ardent"]]],
    });
    expect(slots(scanCharacterMentions(["Kel Ardent"], b))).toEqual({ "Kel Ardent": [1, "1.1"] });
  });

  it("lists most matches first, ties in list order", () => {
    const results = scanCharacterMentions(["Bo", "Ann", "Cy", "Di"], board(["Ann Bo Cy", "Ann Di", "Cy Di", "Ann"]));
    expect(results.map((r) => [r.name, r.matches.length])).toEqual([["Ann", 3], ["Cy", 2], ["Di", 2], ["Bo", 1]]);
  });
});

describe("tagMentions", () => {
  it("appends names in result order after those there, padding a stack's list up to the matched position", () => {
    const tagged = tagMentions(
      { slotChars: [["Ann"], null], stackChars: [null, [["Bo"]]] },
      [
        { name: "Cy", matches: [{ slotIdx: 0, stackIdx: null }, { slotIdx: 1, stackIdx: 2 }, { slotIdx: 0, stackIdx: 1 }] },
        { name: "Di", matches: [{ slotIdx: 0, stackIdx: null }, { slotIdx: 1, stackIdx: null }] },
      ],
    );
    expect(tagged).toEqual({ slotChars: [["Ann", "Cy", "Di"], ["Di"]], stackChars: [[null, ["Cy"]], [["Bo"], null, ["Cy"]]] });
  });
});
