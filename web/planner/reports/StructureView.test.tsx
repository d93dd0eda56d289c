import { fireEvent, render, screen } from "@testing-library/react";
import { boardState } from "../board/testing/testBoards";
import { buildReportModel } from "./reportModel";
import { StoryReports } from "./StoryReports";
import { countSensesHere } from "./senses/senseCounter";

describe("the Structure vs Template report", () => {
  it("starts on Save the Cat and scores another template when chosen", () => {
    const titles = Array.from({ length: 10 }, (_, k) => `Beat ${k + 1}`);
    const board = boardState({ slotIds: titles.map(() => -1), chapterTitles: titles.map(() => null), titles, actMarkers: [] });
    const model = buildReportModel({
      board,
      guideCurve: null,
      boardId: "b1",
      records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
      allChars: [],
      senseCounter: countSensesHere(() => 0),
    });
    render(<StoryReports model={model} projectName="Salt" initialView="structure" isDark={false} onClose={() => {}} onOpenBeat={() => {}} />);
    const tile = (label: string) => document.querySelector(`[data-tile="${label}"]`)?.textContent;
    expect(screen.getByRole("button", { name: "Save the Cat" }).getAttribute("aria-pressed")).toBe("true");
    expect(tile("Beats developed")).toMatch(/^Beats developed\d+\/15have a real scene$/);
    // Titled scenes that name none of its beats: no fit is claimed for a template the board does not follow.
    expect(tile("Structural fit")).toBe("Structural fit—no scene or act is named for its beats");
    fireEvent.click(screen.getByRole("button", { name: "Story Circle" }));
    expect(tile("Beats developed")).toMatch(/^Beats developed\d\/8have a real scene$/);
    expect(screen.getByRole("button", { name: "Story Circle" }).getAttribute("aria-pressed")).toBe("true");
    expect(document.querySelector('[data-beat="You (comfort)"]')?.textContent).toMatch(/^✓You \(comfort\)≈ scene \d+$/);
  });
});
