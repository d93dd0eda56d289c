// @vitest-environment node
import { stateOf, withSpareSlots } from "../board/testing/boardFixture";
import { exampleBoard } from "../projects/boards";
import { hamlet } from "../templates/data/hamlet";
import { bibleDataOf, offeredSections } from "./bibleData";
import { a4Layout, exportBoardSvg } from "./boardSvg";
import { dataSheetHtml } from "./dataSheet";
import { activeThread } from "./exportScenes";
import { lookup } from "./testing/exportTesting";
import { markdownBibleFiles } from "./markdownBible";
import { boardOpml } from "./textExports";

// Hamlet's play as the board shows it: its 20 scenes and the spare slot the board keeps after them.
const shown = withSpareSlots(stateOf(exampleBoard(hamlet.planners[0])));

describe("exports of a board with its spare slot", () => {
  it("counts the scenes of the story, not the slot kept for editing", () => {
    expect(shown.board.slots).toHaveLength(21);
    const thread = activeThread(shown, lookup);
    expect(thread.scenes).toHaveLength(20);
    const picture = exportBoardSvg(thread.scenes, thread.actMarkers, thread.actLabels, thread.name, a4Layout, "1 May 2026");
    expect(picture).toContain(">20 scenes<");
    expect(dataSheetHtml(thread, "1 May 2026")).toContain("Story Arc · 20 scenes");
    const opml = boardOpml(thread);
    expect(opml).toContain('text="20 — V.2');
    expect(opml).not.toContain("21 —");
  });

  it("gives the Story Bible the story's scenes and act ranges", () => {
    const data = bibleDataOf(shown, new Date("2026-05-01T12:00:00Z"));
    const overview = markdownBibleFiles(data, { sections: offeredSections(data), charFilter: [], locationFilter: [] }).find((f) => f.path === "00-overview.md")!.text;
    expect(overview).toContain("**Scenes:** 20 of 20");
    expect(overview).toMatch(/- \*\*Act V\*\* — scenes \d+–20$/m);
  });
});
