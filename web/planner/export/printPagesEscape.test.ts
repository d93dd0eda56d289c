import { stateOf } from "../board/testing/boardFixture";
import type { Board } from "../records/boardRecord";
import { bibleDataOf, offeredSections } from "./bibleData";
import { bibleDocumentHtml } from "./bibleDocument";
import { a4Layout, boardPrintHtml, exportBoardSvg } from "./boardSvg";
import { dataSheetHtml } from "./dataSheet";
import { activeThread } from "./exportScenes";
import { lookup } from "./testing/exportTesting";

// Every text a print page takes from the project is the writer's, or a
// collaborator's: markup in it must print as text, never become an element.
const hostile = (field: string) => `<img src=x onerror="window.ran='${field}'">${field}</b>`;

const board = {
  id: "b1",
  name: hostile("board"),
  slotIds: [1, null],
  titles: [hostile("title"), hostile("blank title")],
  notes: [`<p>${hostile("note")}</p>`, null],
  statuses: [hostile("status"), null],
  scenePurposes: [{ goal: hostile("goal"), conflict: hostile("conflict"), outcome: hostile("outcome") }, null],
  slotChars: [[hostile("character")], null],
  slotLocations: [hostile("location"), null],
  chapterTitles: [hostile("track"), null],
  slotChapterTags: [hostile("chapter"), null],
  actMarkers: [0],
  actLabels: [hostile("act")],
  plannerNotes: hostile("board notes"),
} as unknown as Board;

const state = stateOf(board);
const thread = activeThread(state, lookup);
const data = bibleDataOf(state, new Date("2026-05-01T12:00:00Z"));
const svg = exportBoardSvg(thread.scenes, thread.actMarkers, thread.actLabels, thread.name, a4Layout, "1 May 2026");

describe("print pages with markup in the project's texts", () => {
  it.each([
    ["the data sheet", dataSheetHtml(thread, "1 May 2026")],
    ["the board picture", boardPrintHtml(svg, thread.name, a4Layout)],
    ["the story bible", bibleDocumentHtml(data, { sections: offeredSections(data), charFilter: [], locationFilter: [] })],
  ])("%s prints the markup as text", (_page, html) => {
    const page = new DOMParser().parseFromString(html, "text/html");
    expect(page.querySelectorAll("img")).toHaveLength(0);
    const handlers = [...page.querySelectorAll("*")].flatMap((e) => e.getAttributeNames().filter((n) => n.startsWith("on")));
    expect(handlers).toEqual([]);
    // The markup is there, as text.
    expect(page.documentElement.textContent).toContain(`<img src=x onerror="window.ran='board'">board</b>`);
  });

  it("the data sheet shows the scene's purpose as text", () => {
    const page = new DOMParser().parseFromString(dataSheetHtml(thread, "1 May 2026"), "text/html");
    const purpose = page.querySelector(".purpose")?.textContent ?? "";
    for (const field of ["goal", "conflict", "outcome"]) expect(purpose).toContain(`window.ran='${field}'`);
  });
});
