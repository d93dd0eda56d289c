import { counted, nounFor } from "./counted";

describe("counted", () => {
  it.each([
    [0, "scene", undefined, "0 scenes"],
    [1, "scene", undefined, "1 scene"],
    [2, "chapter", undefined, "2 chapters"],
    [1, "character", undefined, "1 character"],
    [1, "story", "stories", "1 story"],
    [5, "story", "stories", "5 stories"],
    [-1, "day", undefined, "-1 days"],
  ])("%i %s", (count, one, many, expected) => {
    expect(counted(count, one, many)).toBe(expected);
  });

  it("writes a formatted count with the noun the number takes", () => {
    expect(counted(1200, "word", undefined, "1,200")).toBe("1,200 words");
    expect(nounFor(1, "beat")).toBe("beat");
  });
});
