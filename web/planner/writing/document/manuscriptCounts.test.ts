// @vitest-environment jsdom
import type { ListedBeat } from "./manuscriptBeats";
import { manuscriptCounts, progressPercent } from "./manuscriptCounts";

const beat = (id: string, chapterName: string, note: string): ListedBeat => ({
  id, chapterName, note, slotIdx: 0, stackIdx: null, title: id, povChar: null, synopsis: null, cardUid: null,
});

describe("manuscript counts", () => {
  it("counts 3 words beside 2 entities as 3, an empty page as 0, and sums per chapter", () => {
    const counts = manuscriptCounts([beat("a", "One", "<p>Salt &amp; stone &mdash; sea</p>"), beat("b", "One", ""), beat("c", "Two", "two words")]);
    expect([counts.byBeat.get("a"), counts.byBeat.get("b"), counts.byChapter.get("One"), counts.byChapter.get("Two"), counts.total]).toEqual([3, 0, 3, 2, 5]);
  });

  it.each([
    [500, 1000, 50],
    [1500, 1000, 100],
    [1, 3, 33],
    [10, 0, null],
    [10, null, null],
  ])("%s of %s words is %s %%", (total, target, percent) => {
    expect(progressPercent(total, target)).toBe(percent);
  });
});
