import { countTextWords, countWords } from "./wordCount";

describe("countWords", () => {
  it.each([
    ["plain words", "The cat sat.", 3],
    ["paragraphs count apart, not run together", "<p>one</p><p>two</p>", 2],
    ["line breaks separate words", "one<br>two", 2],
    ["list items separate words", "<ul><li>alpha</li><li>beta</li></ul>", 2],
    ["markup inside a word does not split it", "<p>un<b>believ</b>able</p>", 1],
    ["a story tag inside a sentence", '<p>She <span class="beat-marker bm-sq" data-bm-id="q1">lied</span> again</p>', 3],
    ["entities stand for their characters", "<p>caf&eacute;s &amp; bars&nbsp;here</p>", 3],
    ["a curly apostrophe keeps one word", "<p>don&rsquo;t go</p>", 2],
    ["dashes and scene breaks are not words", "<p>He stopped &mdash; then ran.</p><p>* * *</p>", 4],
    ["the beat-id marker adds nothing", '<span data-beat-id="abc" style="display:none"></span><p>Hello world</p>', 2],
    ["numbers are words", "Chapter 12 begins", 3],
    ["an empty paragraph", "<p><br></p>", 0],
    ["an empty note", "", 0],
    ["a missing note", null, 0],
  ])("%s", (_case, note, expected) => {
    expect(countWords(note)).toBe(expected);
  });

  it("counts a plain note and its HTML form alike", () => {
    const plain = "First line here\n\nSecond — line";
    expect(countWords(plain)).toBe(5);
    expect(countWords(`<p>First line here</p><br><p>Second &mdash; line</p>`)).toBe(5);
  });

  it("treats every kind of white space as a separator", () => {
    expect(countTextWords("a\tb\nc\u00a0d\u2003e")).toBe(5);
  });

  // The rule as written: runs between white space that hold a letter or digit.
  const byTokens = (text: string) => text.split(/\s+/).filter((token) => /[\p{L}\p{N}]/u.test(token)).length;

  it.each([
    ["accents, scripts and digits of other systems", "café naïve Ωμέγα 東京 ٣ ४२ — … « »"],
    ["letters outside the basic plane and lone halves of a pair", "𝒜bc 𝟘 😀 \ud835 x\udc9c \ud83d\ude00"],
    ["every white space of the pattern", "a\u000bb\u000cc\u1680d\u2028e\u2029f\u202fg\u205fh\u3000i\ufeffj\u200ak"],
    ["punctuation runs and marks alone", "-- ... ‘’ * * * \u0301 a\u0301"],
  ])("counts %s as the token rule does", (_case, text) => {
    expect(countTextWords(text)).toBe(byTokens(text));
  });

  it("counts random texts as the token rule does", () => {
    const alphabet = ["a", "Z", "7", " ", "\t", "\n", "\u00a0", "\u2003", "é", "—", ".", "😀", "𝒜", "東", "\ud835", "'", "\u0301"];
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    for (let n = 0; n < 300; n++) {
      const text = Array.from({ length: Math.floor(next() * 40) }, () => alphabet[Math.floor(next() * alphabet.length)]).join("");
      expect(countTextWords(text), JSON.stringify(text)).toBe(byTokens(text));
    }
  });
});
