import { render, screen } from "@testing-library/react";
import { boardState } from "../board/testing/testBoards";
import type { Board } from "../records/boardRecord";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import { StoryReports } from "./StoryReports";
import { countSensesHere } from "./senses/senseCounter";

function showDossier(fields: Partial<Board>, records: Partial<ReportProject["records"]> = {}, cmmState: Record<string, unknown> = {}) {
  const board = boardState({ slotIds: [-1, -1, -1], chapterTitles: ["Track", null, null], titles: ["Harbour", "Storm", "Ashore"], actMarkers: [], ...fields });
  const all = { plantPayoffs: [], storyQuestions: [], charProfiles: {}, locProfiles: {}, ...records };
  const model = buildReportModel({ board, guideCurve: null, boardId: "b1", records: { ...all, cmmState, charColors: {} }, allChars: [], senseCounter: countSensesHere(() => 0) });
  const project: ReportProject = {
    board,
    boardId: "b1",
    records: all,
    writingRecord: { record: null, tracking: false },
    setRecordTracking: () => {},
    verifyRecord: async () => ({ ok: true, brokenAt: null }),
  };
  render(
    <ReportProjectContext.Provider value={project}>
      <StoryReports model={model} projectName="Salt" initialView="dossier" isDark={false} onClose={() => {}} onOpenBeat={() => {}} />
    </ReportProjectContext.Provider>,
  );
  return document.querySelector<HTMLElement>(".report-overlay")!;
}

const panel = (overlay: HTMLElement, title: string) =>
  [...overlay.querySelectorAll<HTMLElement>("[data-panel]")].find((section) => section.dataset.panel === title) ?? null;

describe("the Development Dossier", () => {
  it("counts written words, never word targets, and lists the cast by scenes then motivations", () => {
    const overlay = showDossier(
      {
        notes: ["<p>one two three</p>", null, null],
        slotWordCounts: [5000, 2000, null],
        sceneChars: [["Ann", "Ben"], ["Ann"], null],
        slotPovChars: ["Ann", null, null],
        targetWordCount: 90000,
      },
      { charProfiles: { Cleo: [{ id: "m1", type: "fear", text: "Deep water" }, { id: "m2", type: "odd", text: "Raw" }], Ben: [] } },
      { links: [{ id: "l1", linkType: "rivals", entries: [{ char: "Ann" }, { char: "Cleo" }] }] },
    );
    expect(panel(overlay, "Overview")!.querySelector('[data-tile="Total words"]')?.textContent).toBe("Total words3of 90,000 target");
    expect(overlay.querySelector('[data-act="1"]')?.textContent).toBe("Act I · 3 scenes · 3w");
    const cast = [...overlay.querySelectorAll<HTMLElement>("[data-dossier-character]")];
    expect(cast.map((entry) => entry.dataset.dossierCharacter)).toEqual(["Ann", "Ben", "Cleo"]);
    expect(cast[0].textContent).toContain("2 scenes · POV ×1");
    expect(cast[0].textContent).toContain("rivals · Cleo (not yet staged)");
    expect(cast[2].textContent).toContain("Fear: Deep water");
    expect(cast[2].textContent).toContain("odd: Raw");
  });

  it("shows every section, with the empty texts of a bare project", () => {
    const overlay = showDossier({}, { plantPayoffs: [{ id: "p1", name: "", type: "object", status: "open" }] });
    expect(screen.getByRole("button", { name: "Save bible as PDF" })).toBeTruthy();
    expect(panel(overlay, "Characters")!.textContent).toContain("No characters yet.");
    expect(panel(overlay, "Plants & Pay-offs")!.textContent).toContain("Untitled · object open");
    expect(panel(overlay, "Story Questions")!.textContent).toContain("None yet.");
    expect(panel(overlay, "Locations")).toBeNull();
    expect(panel(overlay, "Scene outline")!.querySelectorAll("[data-outline]")).toHaveLength(3);
  });
});
