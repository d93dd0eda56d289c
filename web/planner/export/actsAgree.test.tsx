// Every view and export of a board puts each scene in the same act: the
// plain text, the OPML outline, the data sheet, the story bible, the reports
// and the board's own wave, on boards of one scene, of two and of three acts.
import { render } from "@testing-library/react";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore, type PlannerState } from "../store/plannerStore";
import { buildReportModel } from "../reports/reportModel";
import { countSensesHere } from "../reports/senses/senseCounter";
import { createHeaderScroll, WaveformBlock } from "../wave/WaveformBlock";
import { bibleDataOf } from "./bibleData";
import { dataSheetHtml } from "./dataSheet";
import { activeThread } from "./exportScenes";
import { board, lookup } from "./testing/exportTesting";
import { markdownBibleFiles } from "./markdownBible";
import { boardOpml, boardText } from "./textExports";

type ActOfScene = Record<string, string>;

function plainTextActs(text: string): ActOfScene {
  const lines = text.split("\n");
  const acts: ActOfScene = {};
  let act = "";
  lines.forEach((line, i) => {
    if (lines[i - 1] === "═".repeat(60) && lines[i + 1] === "═".repeat(60)) act = line;
    const scene = /^SCENE \d+ — (.*)$/.exec(line);
    if (scene) acts[scene[1]] = act;
  });
  return acts;
}

function opmlActs(text: string): ActOfScene {
  const doc = new DOMParser().parseFromString(text, "application/xml");
  const acts: ActOfScene = {};
  for (const act of Array.from(doc.querySelectorAll("body > outline"))) {
    for (const scene of Array.from(act.children)) acts[scene.getAttribute("text")!.replace(/^\d+ — /, "")] = act.getAttribute("text")!;
  }
  return acts;
}

function dataSheetActs(html: string): ActOfScene {
  const doc = new DOMParser().parseFromString(html, "text/html");
  const acts: ActOfScene = {};
  let act = "";
  for (const cell of Array.from(doc.querySelectorAll(".grid > div"))) {
    if (cell.classList.contains("act")) act = cell.textContent!;
    else acts[cell.querySelector(".title")!.textContent!] = act;
  }
  return acts;
}

function bibleActs(markdown: string): ActOfScene {
  const acts: ActOfScene = {};
  let act = "";
  for (const line of markdown.split("\n")) {
    if (line.startsWith("## ")) act = line.slice(3);
    const scene = /^### \d+\. (.*)$/.exec(line);
    if (scene) acts[scene[1]] = act;
  }
  return acts;
}

/** The names the board's wave draws, in order, the first for the act of the first slot. */
function waveActNames(state: PlannerState): string[] {
  const { container, unmount } = render(<WaveformBlock store={createPlannerStore()} state={state} scroll={createHeaderScroll()} undoSteps={0} />);
  const names = Array.from(container.querySelectorAll('[data-testid="story-wave"] text[y="131"]'), (text) => text.textContent!);
  unmount();
  return names;
}

const labels = ["Setup", "Confrontation", "Resolution"];
const scenesOf = (titles: string[], actMarkers: number[], actLabels: string[] | null) =>
  board({ name: "Acts", slotIds: titles.map(() => -1), titles, actMarkers, actLabels });
const twelve = Array.from({ length: 12 }, (_, i) => `Scene ${i + 1}`);

describe("the act of each scene", () => {
  it.each([
    // A board of one scene gets its markers at 0 and 1: the scene opens the second act.
    ["one scene", scenesOf(["Alone"], [0, 1], labels), { Alone: "Confrontation" }],
    // Two scenes get both markers at 1: the second act holds none.
    ["two scenes", scenesOf(["First", "Second"], [1, 1], labels), { First: "Setup", Second: "Resolution" }],
    ["three acts", scenesOf(twelve, [4, 8], labels), Object.fromEntries(twelve.map((title, i) => [title, labels[Math.floor(i / 4)]]))],
  ])("is the same in every export and report on a board of %s", (_case, stored, expected) => {
    const state = stateOf(stored, {}, { activeTrackIdx: 0 });
    const thread = activeThread(state, lookup);
    const upper = Object.fromEntries(Object.entries(expected).map(([title, act]) => [title, act.toUpperCase()]));
    expect(plainTextActs(boardText(thread, "1 May 2026"))).toEqual(upper);
    expect(opmlActs(boardOpml(thread))).toEqual(expected);
    expect(dataSheetActs(dataSheetHtml(thread, "1 May 2026"))).toEqual(expected);
    const bible = markdownBibleFiles(bibleDataOf(state), { sections: ["scenes"], charFilter: [], locationFilter: [] });
    expect(bibleActs(bible.find((file) => file.path === "02-scenes.md")!.text)).toEqual(expected);
    const reports = buildReportModel({
      board: state.board,
      guideCurve: null,
      boardId: "b1",
      records: { plantPayoffs: [], storyQuestions: [], cmmState: { links: [] }, charColors: {} },
      allChars: [],
      senseCounter: countSensesHere(() => 0),
    });
    const reportActs = Object.fromEntries(reports.acts.flatMap((act) => act.rows.map((row) => [row.title, act.label])));
    expect(reportActs).toEqual(expected);
    expect(waveActNames(state)[0]).toBe(expected[stored.titles![0]!]);
  });

  it("is named alike on the board and in the exports with the default act names", () => {
    const stored = scenesOf(["Alone"], [0, 1], null);
    const thread = activeThread(stateOf(stored), lookup);
    expect(plainTextActs(boardText(thread, "1 May 2026"))).toEqual({ Alone: "MIDDLE" });
    expect(opmlActs(boardOpml(thread))).toEqual({ Alone: "Middle" });
    expect(dataSheetActs(dataSheetHtml(thread, "1 May 2026"))).toEqual({ Alone: "Middle" });
    expect(waveActNames(stateOf(stored, {}, { activeTrackIdx: 0 }))).toEqual(["Middle"]);
  });

  it("names the acts a track's wave draws for the acts of the board it shows", () => {
    const tracks = ["Part 1", ...Array(5).fill(null), "Part 2", ...Array(5).fill(null)];
    const stored = board({ slotIds: twelve.map(() => -1), titles: twelve, actMarkers: [4, 8], chapterTitles: tracks });
    expect(waveActNames(stateOf(stored, {}, { activeTrackIdx: 0 }))).toEqual(["Beginning", "Middle"]);
    expect(waveActNames(stateOf(stored, {}, { activeTrackIdx: 1 }))).toEqual(["Middle", "End"]);
  });
});
