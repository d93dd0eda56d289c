// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs scrivenerImport
//
// Importing a generated package of 3,000 documents (600,000 words) in 300
// chapter folders under 30 parts: the binder's XML parse, the RTF of every
// document converted, and the boards built from the routed groups. The
// installing step (working files and the board shown) and the veil are
// not measured here.
//
// Measured on the shared build machine while other work ran (jsdom's XML
// parser, means of 10 samples): the binder parsed 588 ms, every document's
// RTF converted 260 ms, the nodes with their text 1,016 ms, the boards built
// 32 ms (16 samples).

import { bench, describe } from "vitest";
import { readBinder, chaptersAtDepth } from "../../web/planner/import/scrivenerBinder";
import { rtfToHtml } from "../../web/planner/import/rtfToHtml";
import { scrivenerBoards } from "../../web/planner/import/scrivenerBoards";
import { parseXml } from "../../web/planner/import/xmlDocument";

const parts = 30;
const chaptersPerPart = 10;
const scenesPerChapter = 10;
const wordsPerScene = 200;

function sceneRtf(n: number): string {
  const words = Array.from({ length: wordsPerScene }, (_, w) => (w % 17 === 0 ? "caf\\'e9" : `word${(n * 31 + w) % 977}`));
  const paragraphs: string[] = [];
  for (let i = 0; i < words.length; i += 50) paragraphs.push(words.slice(i, i + 50).join(" "));
  return `{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0 Times;}{\\colortbl;\\red0\\green0\\blue0;}\\pard\\f0\\fs24 ${paragraphs.join("\\par\n")}\\par}`;
}

const rtfByUuid: Record<string, string> = {};
let n = 0;
const partsXml: string[] = [];
for (let p = 0; p < parts; p++) {
  const chapters: string[] = [];
  for (let c = 0; c < chaptersPerPart; c++) {
    const scenes: string[] = [];
    for (let s = 0; s < scenesPerChapter; s++, n++) {
      const uuid = `S-${n}`;
      rtfByUuid[uuid] = sceneRtf(n);
      scenes.push(`<BinderItem UUID="${uuid}" Type="Text"><Title>Scene ${n + 1}</Title></BinderItem>`);
    }
    chapters.push(`<BinderItem UUID="C-${p}-${c}" Type="Folder"><Title>Chapter ${p * chaptersPerPart + c + 1}</Title><Children>${scenes.join("")}</Children></BinderItem>`);
  }
  partsXml.push(`<BinderItem UUID="P-${p}" Type="Folder"><Title>Part ${p + 1}</Title><Children>${chapters.join("")}</Children></BinderItem>`);
}
const scrivx = `<?xml version="1.0" encoding="UTF-8"?><ScrivenerProject><Binder><BinderItem UUID="D" Type="DraftFolder"><Title>Manuscript</Title><Children>${partsXml.join("")}</Children></BinderItem></Binder></ScrivenerProject>`;
const texts = Object.values(rtfByUuid);
const [draft] = readBinder(scrivx, rtfByUuid);
const routed = [{ name: "Manuscript", groups: [{ node: draft, chapterUuids: chaptersAtDepth(draft, 2) }] }];

describe("Scrivener import of 3,000 documents, 600,000 words", () => {
  bench("reading: the binder's XML parsed", () => {
    parseXml(scrivx);
  });
  bench("conversion: every document's RTF to HTML", () => {
    for (const text of texts) rtfToHtml(text);
  });
  bench("reading and conversion: the binder's nodes with their text", () => {
    readBinder(scrivx, rtfByUuid);
  });
  bench("building: the boards and their Imported versions", () => {
    scrivenerBoards("Novel", routed);
  });
});
