// The compile of a generated 120,000-word manuscript (40 chapters, 240 beats
// of note HTML with some bold and italics, front and back matter, a
// 1600 × 1200 cover), for the benchmark to time in Chromium.

import { stateOf } from "../../web/planner/board/testing/boardFixture";
import { collectBeats, compiledChapters } from "../../web/planner/export/compileBeats";
import { compileInput } from "../../web/planner/export/compileManuscript";
import { defaultCompileSettings, matterPresets, type MatterPage } from "../../web/planner/export/compileSettings";
import { writeDocx } from "../../web/planner/export/docxWriter";
import { writeEpub } from "../../web/planner/export/epubWriter";
import { plainManuscript } from "../../web/planner/export/plainManuscript";

const chapters = 40;
const beats = 240;
const wordsPerBeat = 500;

function note(beat: number): string {
  const paragraphs: string[] = [];
  for (let p = 0; p < wordsPerBeat / 50; p++) {
    const words = Array.from({ length: 50 }, (_, w) => `word${(beat * 13 + p * 31 + w * 7) % 997}`);
    words[3] = `<b>${words[3]}</b>`;
    words[11] = `<i>${words[11]}</i>`;
    paragraphs.push(`<p>${words.join(" ")}</p>`);
  }
  return paragraphs.join("");
}

function cover(): string {
  const canvas = document.createElement("canvas");
  canvas.width = 1600;
  canvas.height = 1200;
  const context = canvas.getContext("2d")!;
  const gradient = context.createLinearGradient(0, 0, 1600, 1200);
  gradient.addColorStop(0, "#1d4e89");
  gradient.addColorStop(1, "#f4a259");
  context.fillStyle = gradient;
  context.fillRect(0, 0, 1600, 1200);
  return canvas.toDataURL("image/jpeg", 0.85);
}

const heap = () => (performance as unknown as { memory?: { usedJSHeapSize: number } }).memory?.usedJSHeapSize ?? 0;

export function run() {
  const board = stateOf({
    name: "Long Road",
    slotIds: Array.from({ length: beats }, () => -1),
    notes: Array.from({ length: beats }, (_, b) => note(b)),
    slotChapterTags: Array.from({ length: beats }, (_, b) => `Chapter ${Math.floor((b * chapters) / beats) + 1}`),
  }).board;
  const author = "Ann Marie Lee";
  const page = (kind: MatterPage["kind"], label: string): MatterPage => ({ id: `mp-${kind}-${label}`, kind, ...matterPresets[kind].find((p) => p.label === label)!.make(author) });
  const pages = [page("front", "Copyright"), page("front", "Dedication"), page("back", "Acknowledgements"), page("back", "About the Author")];
  const image = cover();
  const start = heap();
  let peak = start;
  const timed = <T,>(work: () => T): [T, number] => {
    const t0 = performance.now();
    const result = work();
    const ms = performance.now() - t0;
    peak = Math.max(peak, heap());
    return [result, ms];
  };
  const [collected, collectMs] = timed(() => compiledChapters(collectBeats(board, "chapters"), new Set()));
  const input = compileInput({ title: "Long Road", plannerName: "Long Road", meta: { ...defaultCompileSettings, author, includeToc: true }, pages, chapters: collected, watermark: null });
  const [docx, docxMs] = timed(() => writeDocx(input));
  const [epub, epubMs] = timed(() => writeEpub(input, image));
  const [text, textMs] = timed(() => plainManuscript(input));
  return {
    words: collected.reduce((sum, c) => sum + c.beats.reduce((s, b) => s + b.words, 0), 0),
    collectMs,
    docxMs,
    epubMs,
    textMs,
    docxBytes: docx.length,
    epubBytes: epub.length,
    textBytes: new TextEncoder().encode(text).length,
    heapGrowthBytes: peak - start,
  };
}
