import { render } from "@testing-library/react";
import { boardState } from "../board/testBoards";
import type { Board } from "../model/boardRecord";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import { StoryReports } from "./StoryReports";
import { countSensesHere } from "./senses/senseCounter";

const p = (words: number) => `<p>${Array.from({ length: words }, () => "word").join(" ")}</p>`;

function show(view: string, fields: Partial<Board>) {
  const board = boardState({ slotIds: [-1, -1, -1], chapterTitles: [null, null, null], titles: ["Harbour", "Storm", "Ashore"], actMarkers: [], ...fields });
  const model = buildReportModel({
    board,
    guideCurve: null,
    boardId: "b1",
    records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
    allChars: [],
    senseCounter: countSensesHere(() => 0),
  });
  const project: ReportProject = {
    board,
    boardId: "b1",
    records: { plantPayoffs: [], storyQuestions: [], charProfiles: {}, locProfiles: {} },
    writingRecord: { record: null, tracking: false },
    setRecordTracking: () => {},
    verifyRecord: async () => ({ ok: true, brokenAt: null }),
  };
  render(
    <ReportProjectContext.Provider value={project}>
      <StoryReports model={model} projectName="Salt" initialView={view} isDark={false} onClose={() => {}} onOpenBeat={() => {}} />
    </ReportProjectContext.Provider>,
  );
  const overlay = document.querySelector<HTMLElement>(".report-overlay")!;
  return { overlay, tile: (label: string) => overlay.querySelector(`[data-tile="${label}"]`)?.textContent };
}

describe("the manuscript reports", () => {
  it("names single-use places without their article", () => {
    const { tile } = show("locations", { slotLocations: ["The Harbour", "The Mill", null] });
    expect(tile("Single-use")).toBe("Single-use2Harbour · Mill");
  });

  it("stacks scenes of one story date and counts them as the busiest day", () => {
    const { overlay, tile } = show("chronology", { slotDateValues: ["2024-05-01", "2024-05-01", "2024-05-09"] });
    expect(tile("Busiest day")).toBe("Busiest day2 scon one story date");
    const marks = [...overlay.querySelectorAll("[data-offset]")].map((mark) => [mark.getAttribute("data-offset"), mark.getAttribute("cy")]);
    expect(marks).toEqual([["0", "160"], ["0", "145"], ["8", "160"]]);
  });

  it("shows chapter words from the prose, never the targets", () => {
    const chapters = show("chapters", { notes: [p(40), null, p(10)], slotWordCounts: [5000, 5000, null], targetWordCount: 100 });
    expect(chapters.tile("Total words")).toBe("Total words50of 100 target");
    expect(chapters.overlay.querySelectorAll("[data-chapters] tbody tr").length).toBeGreaterThanOrEqual(3);
  });

  it("reads the progress pace and finish from the history", () => {
    const progress = show("progress", { wordHistory: { "2024-05-01": 0, "2024-05-03": 50 }, targetWordCount: 100, targetDeadline: "2024-05-13" });
    expect(progress.tile("7-day pace")).toBe("7-day pace25/daywords per day");
    expect(progress.tile("Projected finish")).toBe("Projected finish8 days earlyat current pace");
  });
});
