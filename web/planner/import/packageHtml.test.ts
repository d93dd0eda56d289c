// @vitest-environment node
import { packageHtml } from "./packageHtml";
import { rtfToHtml } from "./rtfToHtml";

const rtf = (paragraphs: number) => `{\\rtf1\\ansi ${"The tide came in over the wall.\\par\n".repeat(paragraphs)}}`;

describe("a package's documents as HTML", () => {
  it("is each document's HTML by its uuid, as the whole conversion gives it", async () => {
    const documents = Object.fromEntries([["A", rtf(3)], ["__proto__", rtf(1)], ["B", "not rtf"]]);
    const html = await packageHtml(documents);
    expect([...html]).toEqual([["A", rtfToHtml(rtf(3))], ["__proto__", rtfToHtml(rtf(1))], ["B", ""]]);
  });

  it("gives the script thread back while a long document converts", async () => {
    // A clock that moves on 5 ms with every look: the conversion must let tasks run between its slices.
    let now = 0;
    vi.spyOn(performance, "now").mockImplementation(() => (now += 5));
    let ticks = 0;
    const ticking = setInterval(() => ticks++, 0);
    try {
      const long = rtf(20_000);
      expect(await packageHtml({ long })).toEqual(new Map([["long", rtfToHtml(long)]]));
      expect(ticks).toBeGreaterThan(1);
    } finally {
      clearInterval(ticking);
      vi.restoreAllMocks();
    }
  });
});
