// Files written by other programs (tests/fixtures/import): the RTF of
// pandoc and LibreOffice reads as the text those programs give for it, and
// pandoc's OPML and MultiMarkdown read as the outline of their source.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { readOutline } from "./outlineFormats";
import { rtfToHtml } from "./rtfToHtml";

// Tests run from web/, the interface's folder.
const fixture = (name: string) => readFileSync(resolve("../tests/fixtures/import", name), "utf8");

function htmlText(html: string): string {
  const div = document.createElement("div");
  div.innerHTML = html.replace(/<\/p>/g, "</p> ");
  return div.textContent ?? "";
}

const words = (text: string) => text.replace(/^\uFEFF/, "").replace(/\s+/g, " ").trim();

describe("files written by other programs", () => {
  it.each(["pandoc.rtf", "libreoffice.rtf"])("%s reads as its writer's own text", (name) => {
    const html = rtfToHtml(fixture(name));
    expect(words(htmlText(html))).toBe(words(fixture(`${name}.txt`)));
    expect(html).toContain("<p>She said, \u201CDon\u2019t go \u2014 not yet.\u201D The caf\u00e9 by the quay was shut.</p>");
  });

  it.each(["pandoc.opml", "pandoc.md"])("%s reads as the outline of its source", (name) => {
    const reading = readOutline(name, fixture(name));
    if (!reading.ok) throw new Error(reading.alert);
    expect(reading.items.map((i) => [i.title, i.beats.map((b) => b.title)])).toEqual([["Harbour", ["Arrival", "Storm"]]]);
    const arrival = reading.items[0].beats[0];
    expect(arrival.note).toBe("She said, \u201CDon\u2019t go \u2014 not yet.\u201D The caf\u00e9 by the quay was shut.\n\nNa\u00efve Zo\u00eb waited; the se\u00f1ora\u2019s dog slept. \u041e\u043d \u0436\u0434\u0430\u043b.");
  });
});
