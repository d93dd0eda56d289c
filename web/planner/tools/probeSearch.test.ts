import type { Board } from "../records/boardRecord";
import { boardSearchView, searchCharacters, searchScenes, snippetOf, type BoardSearchView } from "./probeSearch";

const view = (board: Partial<Board> & { titles: Board["titles"] }, id = "b1", name = "Main"): BoardSearchView =>
  boardSearchView({ id, name, slotIds: (board.titles ?? []).map(() => -1), ...board });

const filler = (n: number, c = "x") => c.repeat(n);

describe("scene search", () => {
  const note300 = `${filler(150)}comet${filler(145)}`;
  it.each([
    {
      name: "a title and note hit: Title and Notes, no snippet line needed",
      boards: [view({ titles: ["The comet"], notes: ["<p>A comet falls.</p>"] })],
      query: "Comet",
      expected: [{ slotIndex: 0, matchedFields: ["title", "notes"], snippet: "The comet" }],
    },
    {
      name: "a long note cut 20 before and 40 after the match",
      boards: [view({ titles: ["Night"], notes: [note300] })],
      query: "comet",
      expected: [{ matchedFields: ["notes"], snippet: `…${filler(20)}comet${filler(40)}…` }],
    },
    {
      name: "a word only inside markup",
      boards: [view({ titles: ["Night"], notes: ['<p class="lead"><strong>Dark</strong> <span>sky</span></p>'] })],
      query: "strong",
      expected: [],
    },
    {
      name: "a stack note searched as text, tagged once as Beat",
      boards: [view({ titles: ["Night"], stackTitles: [["Moon"]], stackNotes: [["<em>moon</em> rises"]] })],
      query: "moon",
      expected: [{ matchedFields: ["stack"], snippet: "Moon" }],
    },
    {
      name: "a text with İ before the match keeps the snippet around it",
      boards: [view({ titles: ["Night"], notes: [`${"İ".repeat(30)}comet${filler(50)}`] })],
      query: "comet",
      expected: [{ snippet: `…${"İ".repeat(20)}comet${filler(40)}…` }],
    },
    {
      name: "title hits first, then by slot",
      boards: [view({ titles: ["a", "fox den", "b", "fox"], notes: ["the fox", null, null, null] })],
      query: "fox",
      expected: [{ slotIndex: 1 }, { slotIndex: 3 }, { slotIndex: 0 }],
    },
  ])("$name", ({ boards, query, expected }) => {
    const results = searchScenes(boards, [], query);
    expect(results).toHaveLength(expected.length);
    expected.forEach((e, i) => expect(results[i]).toMatchObject(e));
  });

  it("lists a second board's results after the first's, each naming its board", () => {
    const boards = [view({ titles: ["x", "fox"] }, "b1", "Main"), view({ titles: ["fox", "fox"] }, "b2", "Sub")];
    expect(searchScenes(boards, [], "fox").map((r) => [r.plannerName, r.slotIndex])).toEqual([["Main", 1], ["Sub", 0], ["Sub", 1]]);
  });

  it("labels slot 5 of tracks 0-3 and 4-9 as 02b with its track", () => {
    const chapterTitles = ["Track 1", null, null, null, "Track 2", null, null, null, null, null];
    const titles = chapterTitles.map((_, i) => (i === 5 ? "fox" : null));
    expect(searchScenes([view({ titles, chapterTitles })], [], "fox")[0]).toMatchObject({ sceneLabel: "02b", trackTitle: "Track 2" });
  });

  it("matches story questions anchored on the slot of their own board", () => {
    const boards = [view({ titles: ["a", "b"] }, "b1"), view({ titles: ["a", "b"] }, "b2")];
    const questions = [{ text: "Who is the heir?", stages: [1], plannerIds: ["b2"] }];
    expect(searchScenes(boards, questions, "heir").map((r) => [r.plannerId, r.slotIndex, r.matchedFields])).toEqual([["b2", 1, ["question"]]]);
  });

  it("reads a board missing its arrays as empty", () => {
    expect(searchScenes([boardSearchView({ id: "b", name: "B", slotIds: [-1] })], [], "x")).toEqual([]);
  });
});

describe("snippets without a match", () => {
  it.each([
    ["short", "short"],
    [filler(61), `${filler(60)}…`],
  ])("%s", (text, snippet) => expect(snippetOf(text, "zzz")).toBe(snippet));
});

describe("character search", () => {
  it("cuts a 181-character entry to 180 and orders by name, then kind", () => {
    const long = `fox${filler(178)}`;
    const results = searchCharacters(
      { motivation: { Zed: [{ text: "fox" }], Ann: [{ text: long }] }, fact: { Ann: [{ text: "a fox" }] }, backstory: {} },
      "FOX",
    );
    expect(results.map((r) => [r.charName, r.dataType])).toEqual([["Ann", "fact"], ["Ann", "motivation"], ["Zed", "motivation"]]);
    expect(results[1].snippet).toBe(`${long.slice(0, 180)}…`);
  });
});
