import { describe, expect, it } from "vitest";
import { shareTexts } from "./sharedTexts";

describe("sharing texts read back with the board's", () => {
  it("keeps every list's values, whatever matches the board or the list before it", () => {
    const current = ["one", null, "three", "four"];
    // Copies built afresh, as a parse makes them.
    const copy = (text: string) => [...text].join("");
    const lists = [
      [copy("one"), copy("two"), null, copy("four")],
      [copy("one"), copy("two"), copy("three")],
      [],
      [copy("other"), null, copy("three"), copy("four"), copy("five")],
    ];
    const values = structuredClone(lists);
    shareTexts(lists, current);
    expect(lists).toEqual(values);
  });

  it("passes over an entry whose notes are not a list", () => {
    const lists = [null as unknown as string[], ["a"]];
    shareTexts(lists, ["a"]);
    expect(lists).toEqual([null, ["a"]]);
  });
});
