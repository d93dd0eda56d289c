import { afterReplacement, readingDelayMs, replaceSentence, splitSentences } from "./sentences";

const texts = (text: string) => splitSentences(text).map((s) => s.text);

describe("sentences", () => {
  it.each([
    ["plain full stops, questions and exclamations", "One. Two? Three! Four", ["One.", "Two?", "Three!", "Four"]],
    ["an ellipsis", "Wait… Then go.", ["Wait…", "Then go."]],
    ["a short order between curly quotes stays with what follows", "“Stop. Now.” she said. He ran.", ["“Stop. Now.” she said.", "He ran."]],
    ["straight quotes likewise", 'He said "Go. Now." and left. Fine.', ['He said "Go. Now." and left.', "Fine."]],
    ["a stop not followed by a space", "Mr.Smith came. Yes.", ["Mr.Smith came.", "Yes."]],
    ["paragraphs, and a lone character dropped", "First one.\n\nx\n  Second one.  ", ["First one.", "Second one."]],
    ["no text", "\n \n", []],
  ])("%s", (_case, text, expected) => {
    expect(texts(text)).toEqual(expected);
  });

  it("a quotation of fifty words or more may end a sentence inside it", () => {
    const long = `“${Array.from({ length: 50 }, (_, i) => `w${i}`).join(" ")}. More words.”`;
    expect(texts(long)).toHaveLength(2);
  });

  it("remembers where each sentence starts", () => {
    const text = "A b.\nC d. E f.";
    for (const s of splitSentences(text)) expect(text.slice(s.start, s.start + s.text.length)).toBe(s.text);
  });

  it("play waits at least 1.8 s, else the sentence's words at the speed", () => {
    expect(readingDelayMs("Two words.", 180)).toBe(1800);
    expect(readingDelayMs(Array(30).fill("w").join(" "), 180)).toBe(10000);
  });
});

describe("editing a sentence", () => {
  const editorWith = (html: string) => {
    const editor = document.createElement("div");
    editor.innerHTML = html;
    return editor;
  };

  it("changes the second of two equal sentences, not the first", () => {
    const editor = editorWith("<p>He nodded. She left.</p><p>He nodded.</p>");
    const text = "He nodded. She left.\nHe nodded.";
    const sentences = splitSentences(text);
    expect(replaceSentence(editor, text, sentences[2], "He shrugged.")).toBe(true);
    expect(editor.innerHTML).toBe("<p>He nodded. She left.</p><p>He shrugged.</p>");
    const next = afterReplacement(text, sentences, 2, "He shrugged.");
    expect(next.text).toBe("He nodded. She left.\nHe shrugged.");
  });

  it("a sentence that spans formatting changes nothing", () => {
    const editor = editorWith("<p>He <b>nodded</b>.</p>");
    const text = "He nodded.";
    expect(replaceSentence(editor, text, splitSentences(text)[0], "No.")).toBe(false);
    expect(editor.innerHTML).toBe("<p>He <b>nodded</b>.</p>");
  });
});
