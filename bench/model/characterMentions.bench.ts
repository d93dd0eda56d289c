// Run: cd web && npx vitest bench --run --config ../bench/model/vitest.config.mjs characterMentions
//
// The mention scan on a large board: 2,000 slots each with two stacked
// cards (6,000 cards), HTML notes of 1,000,000 words in all, 200 characters;
// and the time from the scan button to the dialog drawn with its results.
//
// Measured under jsdom on the shared build machine while an end-to-end test
// ran beside it: scan 1.46 s (mean, 8 samples, min 1.21 s), scan and dialog
// drawn 1.44 s (mean, 8 samples, min 0.96 s). Most of it is reading the HTML
// notes; matching the 200 names is a word-set lookup per card.

// React as the web interface resolves it, from its own packages.
import { createElement } from "../../web/node_modules/react";
import { flushSync } from "../../web/node_modules/react-dom";
import { createRoot } from "../../web/node_modules/react-dom/client";
import { bench, describe } from "vitest";
import { scanCharacterMentions, type MentionBoard } from "../../web/planner/characters/characterMentions";
import { CharacterMentionsDialog } from "../../web/planner/characters/CharacterMentionsDialog";

const slots = 2000;
const stacked = 2;
const wordsPerNote = Math.ceil(1_000_000 / (slots * (1 + stacked)));
const each = <T>(make: (s: number) => T) => Array.from({ length: slots }, (_, s) => make(s));

const names = Array.from({ length: 200 }, (_, i) => `Name${i} Surname${i}`);
const vocabulary = ["the", "harbour", "waits", "and", "rain", "falls", "over", "a", "quiet", "street", "while", "someone", "remembers"];

/** An HTML note of paragraphs; every 40th word is a character's first name. */
function note(seed: number): string {
  const words = Array.from({ length: wordsPerNote }, (_, w) => (w % 40 === 7 ? `Name${(seed * 7 + w) % names.length}` : vocabulary[(seed + w) % vocabulary.length]));
  const paragraphs: string[] = [];
  for (let i = 0; i < words.length; i += 60) paragraphs.push(`<p>${words.slice(i, i + 60).join(" ")}</p>`);
  return paragraphs.join("");
}

const board: MentionBoard = {
  slotTitles: each((s) => `Scene ${s + 1}`),
  slotNotes: each((s) => note(s)),
  slotChars: each((s) => [names[s % names.length]]),
  stackSlots: each((s) => Array.from({ length: stacked }, (_, j) => ({ id: 10_000 + s * stacked + j, uid: `u${s}.${j}` }))),
  stackTitles: each(() => Array.from({ length: stacked }, () => null)),
  stackNotes: each((s) => Array.from({ length: stacked }, (_, j) => note(slots + s * stacked + j))),
  stackChars: each(() => Array.from({ length: stacked }, () => null)),
};

// Each scan reads every note again: 6,000 notes are more than the note-text memo keeps.
const runs = { time: 0, iterations: 8, warmupIterations: 1 };

describe("mention scan: 2,000 slots with 4,000 stacked cards, 1,000,000 words of notes, 200 characters", () => {
  bench("scan", () => {
    scanCharacterMentions(names, board);
  }, runs);

  bench("scan and dialog drawn", () => {
    const results = scanCharacterMentions(names, board);
    const host = document.createElement("div");
    document.body.append(host);
    const root = createRoot(host);
    flushSync(() => root.render(createElement(CharacterMentionsDialog, { results, onApply: () => {}, onClose: () => {} })));
    root.unmount();
    host.remove();
  }, runs);
});
