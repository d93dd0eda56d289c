import { editorHtmlForNote } from "../../board/beatNote";
import { tokenDiff, tokensOf } from "./tokenDiff";
import { editorLines, openedNoteLines, trackChanges } from "./trackChanges";

const changed = (before: string, after: string) => {
  const result = trackChanges(before, after);
  return result.kind === "changed" ? result.html : result.kind;
};
const ins = (text: string) => `<ins style="background:#d1fae5;text-decoration:none">${text}</ins>`;
const del = (text: string) => `<del style="background:#fee2e2;text-decoration:line-through">${text}</del>`;

describe("track changes", () => {
  it("an untouched plain note of two lines shows no change, as does an untouched HTML note", () => {
    for (const note of ["First line\nSecond line", "<p>One <b>bold</b></p><p>Two</p>"]) {
      expect(changed(openedNoteLines(note), editorLines(editorHtmlForNote(note)))).toBe("unchanged");
    }
  });

  it("an empty note has nothing to compare", () => {
    expect(changed(openedNoteLines(""), editorLines("<p> </p>"))).toBe("empty");
  });

  it.each([
    ["one inserted word", "The cat sat.", "The black cat sat.", `<p>The ${ins("black ")}cat sat.</p>`],
    ["a replaced word, inserted before deleted", "a red door", "a blue door", `<p>a ${ins("blue")}${del("red")} door</p>`],
    ["a line added", "One", "One\nTwo", `<p>One</p><p>${ins("Two")}</p>`],
    ["a line removed", "One\nTwo", "One", `<p>One</p><p>${del("Two")}</p>`],
    ["text is escaped", "a", "a <b>", `<p>a${ins(" &lt;b&gt;")}</p>`],
  ])("%s", (_case, before, after, html) => {
    expect(changed(before, after)).toBe(html);
  });

  it("paragraphs stay apart, so the words at a new break are not glued together", () => {
    const before = openedNoteLines("<p>end start</p>");
    const after = editorLines("<p>end</p><p>start</p>");
    expect(after).toBe("end\nstart");
    expect(changed(before, after)).toBe(`<p>end${del(" start")}</p><p>${ins("start")}</p>`);
  });
});

describe("the token diff", () => {
  const lcs = (a: string[], b: string[]) => {
    const row = new Array(b.length + 1).fill(0);
    for (const x of a) {
      let diag = 0;
      for (let j = 1; j <= b.length; j++) {
        const up = row[j];
        row[j] = x === b[j - 1] ? diag + 1 : Math.max(row[j], row[j - 1]);
        diag = up;
      }
    }
    return row[b.length];
  };
  let seed = 7;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
  const words = (n: number) => Array.from({ length: n }, () => "abcde"[Math.floor(random() * 5)]);

  it("rebuilds both texts and keeps a longest common run of tokens", () => {
    for (let round = 0; round < 200; round++) {
      const a = words(Math.floor(random() * 20));
      const b = words(Math.floor(random() * 20));
      const parts = tokenDiff(a, b);
      expect(parts.filter((p) => p.kind !== "ins").map((p) => p.text).join("")).toBe(a.join(""));
      expect(parts.filter((p) => p.kind !== "del").map((p) => p.text).join("")).toBe(b.join(""));
      expect(parts.filter((p) => p.kind === "same").reduce((n, p) => n + p.text.length, 0)).toBe(lcs(a, b));
    }
  });

  it("tokens are runs of non-space and of space", () => {
    expect(tokensOf("a  bc d")).toEqual(["a", "  ", "bc", " ", "d"]);
  });
});
