import { editorWordCount, readingTime, wordCountLabel } from "./recount";

describe("recount", () => {
  it("counts paragraphs as separate words and letters outside ASCII as letters", () => {
    expect(editorWordCount("<p>Zoë</p><p>Élise</p>")).toBe(2);
    expect(editorWordCount("<p>one<br>two</p><p>— three</p>")).toBe(3);
    expect(editorWordCount("<p><br></p>")).toBe(0);
  });

  it.each([
    [99, null],
    [100, "~1 min read"],
    [200, "~1 min read"],
    [201, "~2 min read"],
  ])("%i words read in %s", (words, time) => {
    expect(readingTime(words)).toBe(time);
  });

  it("labels the count with thousands separators and the reading time", () => {
    expect(wordCountLabel(1)).toBe("1 word");
    expect(wordCountLabel(0)).toBe("0 words");
    expect(wordCountLabel(1234)).toBe("1,234 words · ~7 min read");
  });
});
