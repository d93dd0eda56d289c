import { htmlToText } from "../../text/noteText";
import { highlightSense } from "./senseHighlight";
import { countSenseWords, senseKeys, senseMemoSize, sensePresence } from "./senseLexicon";

describe("sense count", () => {
  it.each([
    ["a short stem counts only the word itself", "dim dimly dimmer", "sight", 1],
    ["a long stem counts every word it begins", "a glimpse, two glimpses", "sight", 2],
    ["sour counts for smell", "the sour milk", "smell", 1],
    ["sour counts for taste", "the sour milk", "taste", 1],
    ["capitals count", "LIGHT and Light", "sight", 2],
    ["an apostrophe splits a word", "red's", "sight", 1],
    ["a curly apostrophe splits a word", "red’s", "sight", 1],
    ["letters outside a to z split a word", "redé", "sight", 1],
    ["words without a stem count nothing", "the ledger was balanced", "touch", 0],
  ] as const)("%s", (_, text, sense, count) => {
    expect(countSenseWords(text, sense)).toBe(count);
  });

  it("finds nothing in an empty text", () => {
    expect(senseKeys.map((key) => countSenseWords("", key))).toEqual([0, 0, 0, 0, 0]);
    expect(Object.values(sensePresence(""))).toEqual([false, false, false, false, false]);
  });

  it("keeps paragraphs apart, so the last word of one and the first of the next stay two words", () => {
    const text = htmlToText("<p>She saw the light</p><p>Glowing embers</p>");
    expect(countSenseWords(text, "sight")).toBe(4);
  });

  it("reads a text once for every sense, and empties the memo once it holds more than 8000 texts", () => {
    countSenseWords("the bright sour smoke", "sight");
    const held = senseMemoSize();
    expect(senseKeys.map((key) => countSenseWords("the bright sour smoke", key))).toEqual([1, 0, 2, 1, 0]);
    expect(senseMemoSize()).toBe(held);
    for (let i = 0; senseMemoSize() <= 8000; i++) countSenseWords(`memo filler ${i}`, "sight");
    expect(senseMemoSize()).toBe(8001);
    countSenseWords("one more text", "sound");
    expect(senseMemoSize()).toBe(1);
  });
});

describe("sense highlight", () => {
  const editor = (html: string) => {
    const div = document.createElement("div");
    div.innerHTML = html;
    return div;
  };

  it.each([
    ["light twice and lamplight once", "<p>The light, the lamplight.</p><p>More light.</p>", "sight"],
    ["possessives with straight and curly apostrophes", "<p>The red's edge, the red’s glow; don't stare.</p>", "sight"],
  ] as const)("wraps as many words as the count finds: %s", (_, html, sense) => {
    const root = editor(html);
    const count = countSenseWords(htmlToText(root.innerHTML), sense);
    const spans = highlightSense(root, sense);
    expect(spans).toHaveLength(count);
    expect(root.querySelectorAll("span.sense-hi")).toHaveLength(count);
  });

  it("keeps the spans in document order, the text unchanged", () => {
    const root = editor("<p>The light, the lamplight.</p><p>More light.</p>");
    const spans = highlightSense(root, "sight");
    expect(spans.map((span) => span.textContent)).toEqual(["light", "lamplight", "light"]);
    expect(root.textContent).toBe("The light, the lamplight.More light.");
  });
});
