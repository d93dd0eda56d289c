// Every count of a project's words that a writer sees gives one figure for one
// manuscript: the manuscript view's outline, the compile dialog, the word-count
// panel, the reports, the dashboard's panel and the story bible.
import { stateOf } from "../board/testing/boardFixture";
import { writtenWords } from "../board/writtenWords";
import { displayModel } from "../board/displayModel";
import { dashboardSnapshot } from "../goals/dashboardSnapshot";
import { wordSummary, type WordCountBoard } from "../goals/wordGoals";
import { timeCraftCardId } from "../records/builtInCards";
import { encodeTimeCraftNote } from "../records/codecs/timeCraftNote";
import { buildReportModel } from "../reports/reportModel";
import { countSensesHere } from "../reports/senses/senseCounter";
import { manuscriptBeats } from "../writing/document/manuscriptBeats";
import { manuscriptCounts } from "../writing/document/manuscriptCounts";
import { bibleDataOf } from "./bibleData";
import { collectBeats, compiledChapters } from "./compileBeats";

// Counted by hand: a word holds a letter or a digit, so spaced dashes and
// ellipses are none; apostrophes and hyphens keep a word whole, as does markup
// inside it; blocks and line breaks end one.
const notes = {
  // It’s a well-known fact she said that the sea-wall held. / Don't go… ever.
  opening: "<p>It&rsquo;s a well-known fact &mdash; she said &ndash; that the <b>sea</b>-wall held.</p><p>Don't  go&hellip; <i>ever</i>.</p>",
  // Twenty-one gulls maybe more. / They'd left.
  below: "Twenty-one gulls — maybe more.\n\nThey'd left.",
  // Night / unbelievable / one two / end line
  night: "<h2>Night</h2><p>un<b>believ</b>able</p><ul><li>one</li><li>two</li></ul><p>end<br>line</p>",
  // Only the free notes of a Time Craft card are prose: Years passed slowly.
  skip: encodeTimeCraftNote("Time Skip", "1901-05-02", "1911-05-02", "Years passed — slowly."),
};
const handCount = 10 + 3 + 6 + 6 + 3;

const state = stateOf(
  {
    name: "Salt Road",
    slotIds: [-1, -1, timeCraftCardId],
    titles: ["Harbour", "Night", "Skip"],
    notes: [notes.opening, notes.night, notes.skip],
    slotStacks: [[-1], null, null],
    stackTitles: [["Below"], null, null],
    stackNotes: [[notes.below], null, null],
    slotChapterTags: ["One", "Two", "Two"],
    chapterOrder: ["One", "Two"],
    chapterTitles: ["Track 1", null, null],
  },
  {},
  { projectKey: "b1", loaded: true, startScreen: false },
);

describe("the words of one manuscript", () => {
  const board = state.board;
  const written = writtenWords(board, displayModel(board).length);
  const panelFigure = (counts: Pick<WordCountBoard, "slotActualWordCounts" | "stackActualWordCounts">) =>
    wordSummary({ ...counts, slotWordCounts: [], stackWordCounts: [], slotModes: board.slotModes, filled: board.slots.map(Boolean) }).written;
  const snapshot = dashboardSnapshot(state, { activeCharFilters: [], activeLocationFilter: null })!;
  const compiled = compiledChapters(collectBeats(board, "chapters"), new Set());
  const reports = buildReportModel({
    board,
    guideCurve: null,
    boardId: "b1",
    records: { plantPayoffs: [], storyQuestions: [], cmmState: { links: [] }, charColors: {} },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
  });

  it.each([
    ["the manuscript view's outline", () => manuscriptCounts(manuscriptBeats(board)).total],
    ["the compile dialog", () => compiled.flatMap((chapter) => chapter.beats).reduce((sum, beat) => sum + beat.words, 0)],
    ["the word-count panel", () => panelFigure(written)],
    ["the reports", () => reports.totalWords],
    ["the dashboard's panel", () => panelFigure(snapshot)],
    ["the story bible", () => bibleDataOf(state).wordsWritten],
  ])("%s counts them as counted by hand", (_view, figure) => {
    expect(figure()).toBe(handCount);
  });

  it("gives each beat the same count in the manuscript view and the compile", () => {
    const listed = manuscriptCounts(manuscriptBeats(board)).byBeat;
    expect([...listed.values()]).toEqual([10 + 3, 6, 6, 3]);
    expect(compiled.flatMap((chapter) => chapter.beats.map((beat) => beat.words))).toEqual([...listed.values()]);
  });
});
