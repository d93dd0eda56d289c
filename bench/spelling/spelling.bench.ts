// Run: cd web && npx vitest bench --run --config ../bench/spelling/vitest.config.mjs
//
// The spell checker with the shipped dictionaries, in process (the program
// runs the same code in a worker): building each language's checker; checking
// a 20,000-word chapter with about 1 % misspellings word by word; the inline
// pass over that chapter and over a 150,000-word manuscript, cold and with
// the verdict cache; suggestions for the seeded misspellings; and the sense
// count over a 1,000,000-word project after one note changed.
//
// The figures measured, and the choice of checker they led to, are in
// README.md beside this file.

import { bench, describe } from "vitest";
import { senseData } from "../../web/planner/board/senseData";
import { countSenseWords } from "../../web/planner/writing/senses/senseLexicon";
import { findMisspellings } from "../../web/planner/writing/spelling/inlineSpelling";
import { setSpellBackend } from "../../web/planner/writing/spelling/spellChecker";
import { textWords } from "../../web/planner/writing/spelling/spellTokens";
import { inProcessBackend, realEngine } from "../../web/planner/writing/spelling/testing/testEngines";
import { createSpellEngine } from "../../web/planner/writing/spelling/spellEngine";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { chapter } from "./chapter";

// Run from the web folder.
const read = (name: string) => readFileSync(join(process.cwd(), "..", "assets", "dictionaries", name), "utf8");

const long = chapter(20_000);
const manuscript = chapter(150_000);
const chapterWords = textWords(long.html.replace(/<[^>]+>/g, " ")).map((t) => t.word);

function editor(html: string): HTMLElement {
  const div = document.createElement("div");
  div.innerHTML = html;
  return div;
}
const chapterEditor = editor(long.html);
const manuscriptPages = Array.from({ length: 30 }, (_, i) => editor(manuscript.html.slice((i * manuscript.html.length) / 30, ((i + 1) * manuscript.html.length) / 30)));

describe("building a checker", () => {
  for (const language of ["en_GB", "en_US"] as const) {
    bench(language, () => void createSpellEngine(read(`${language}.aff`), read(`${language}.dic`)), { iterations: 3 });
  }
});

describe("checking the chapter word by word", () => {
  const engine = realEngine("en_GB");
  bench("20,000 words", () => {
    for (const word of chapterWords) engine.correct(word);
  });
});

describe("the inline pass", () => {
  bench("chapter, cold", async () => {
    setSpellBackend(inProcessBackend());
    await findMisspellings([chapterEditor], "en_GB");
  });
  bench("chapter, cached", async () => {
    await findMisspellings([chapterEditor], "en_GB");
  }, { setup: async () => void (await findMisspellings([chapterEditor], "en_GB")) });
  bench("150,000-word manuscript, cold", async () => {
    setSpellBackend(inProcessBackend());
    await findMisspellings(manuscriptPages, "en_GB");
  }, { iterations: 3 });
  bench("150,000-word manuscript, cached", async () => {
    await findMisspellings(manuscriptPages, "en_GB");
  }, { setup: async () => void (await findMisspellings(manuscriptPages, "en_GB")), iterations: 5 });
});

describe("suggestions", () => {
  const engine = realEngine("en_GB");
  const words = [...new Set(long.seeded)];
  let next = 0;
  // One call per sample, so the spread of the samples is the latency's.
  bench(`one of the ${words.length} seeded misspellings`, () => void engine.suggest(words[next++ % words.length]), { iterations: words.length * 3 });
});

describe("the sense count over a 1,000,000-word project", () => {
  const slots = 2000;
  const notes = Array.from({ length: slots }, (_, s) => chapter(500).html + `<p>Note ${s}</p>`);
  const board = { slotNotes: notes, slotSynopses: notes.map(() => null), stackNotes: notes.map(() => null) };
  senseData(board, slots, countSenseWords);
  let change = 0;
  bench("after one note changed", () => {
    change++;
    const changed = { ...board, slotNotes: board.slotNotes.map((note, i) => (i === change % slots ? `${note}<p>${change}</p>` : note)) };
    senseData(changed, slots, countSenseWords);
  });
});
