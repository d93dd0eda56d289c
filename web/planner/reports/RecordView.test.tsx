import { act, fireEvent, render, screen } from "@testing-library/react";
import { boardState } from "../board/testing/testBoards";
import { appendRecordEntry, createWritingRecord, verifyRecordChain, type ChainCheck, type WritingRecord } from "../records/writingRecord";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import { StoryReports } from "./StoryReports";
import { WritingRecordExplainer } from "../templates/WritingRecordExplainer";
import { WritingRecordDemo } from "./WritingRecordDemo";
import { countSensesHere } from "./senses/senseCounter";

const board = boardState({ slotIds: [-1], chapterTitles: ["Track"], titles: ["Harbour"], actMarkers: [] });
const model = buildReportModel({
  board,
  guideCurve: null,
  boardId: "b1",
  records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
  allChars: [],
  senseCounter: countSensesHere(() => 0),
});

async function recordOf(sessions: number): Promise<WritingRecord> {
  let record = createWritingRecord(Date.parse("2024-03-01T10:00:00Z"));
  for (let k = 0; k < sessions; k++) {
    const start = Date.parse("2024-03-01T10:00:00Z") + k * 86_400_000;
    record = await appendRecordEntry(record, "session", { start, end: start + 1000, activeSec: 3700, keystrokes: 50, inserts: 40, deletes: 10, pasteCount: 0, pasteChars: 0 }, start);
  }
  return record;
}

function show(project: Partial<ReportProject>, embedDemo = false) {
  const value: ReportProject = {
    board,
    boardId: "b1",
    records: { plantPayoffs: [], storyQuestions: [], charProfiles: {}, locProfiles: {} },
    writingRecord: { record: null, tracking: false },
    setRecordTracking: vi.fn(),
    verifyRecord: async () => ({ ok: true, brokenAt: null }),
    ...project,
  };
  const element = (next: ReportProject) => (
    <ReportProjectContext.Provider value={next}>
      <StoryReports model={model} projectName="Salt" initialView="record" isDark={false} embedDemo={embedDemo} onClose={() => {}} onOpenBeat={() => {}} />
    </ReportProjectContext.Provider>
  );
  const view = render(element(value));
  return { value, rerender: (more: Partial<ReportProject>) => view.rerender(element({ ...value, ...more })) };
}

const verdict = () => document.querySelector("[data-verdict]")?.textContent;

describe("the Writing Record report", () => {
  it("offers tracking on an untracked project with no entries, and the demonstration", () => {
    const { value } = show({});
    expect(screen.getByText("Prove your work is your own.")).toBeTruthy();
    expect(document.querySelector("[data-panel]")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Start tracking this project" }));
    expect(value.setRecordTracking).toHaveBeenCalledWith(true);
    fireEvent.click(screen.getByRole("button", { name: "View demo" }));
    expect(screen.getByText("Example data")).toBeTruthy();
    expect(verdict()).toMatch(/Verified: chain intact/);
    fireEvent.click(screen.getByRole("button", { name: "Turn it on" }));
    expect(value.setRecordTracking).toHaveBeenCalledTimes(2);
    expect(screen.getByText("Prove your work is your own.")).toBeTruthy();
  });

  it("asks before pausing, and Keep tracking keeps it on", async () => {
    const record = await recordOf(1);
    const { value } = show({ writingRecord: { record, tracking: true } });
    await screen.findByText("Verified: chain intact");
    fireEvent.click(screen.getByRole("button", { name: "Pause tracking" }));
    const ask = screen.getByRole("alertdialog", { name: "Stop tracking?" });
    expect(ask.textContent).toContain("Work done while off is not recorded and appears as a gap.");
    fireEvent.click(screen.getByRole("button", { name: "Keep tracking" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(value.setRecordTracking).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole("button", { name: "Pause tracking" }));
    fireEvent.click(screen.getByRole("button", { name: "Stop tracking" }));
    expect(value.setRecordTracking).toHaveBeenCalledWith(false);
  });

  it("names the first broken entry and lists the sessions with their durations", async () => {
    const record = await recordOf(14);
    record.entries[12] = { ...record.entries[12], ts: record.entries[12].ts - 1 };
    show({ writingRecord: { record, tracking: false }, verifyRecord: verifyRecordChain });
    await screen.findByText("Chain broken: record was altered");
    expect(verdict()).toContain("Tampering detected at entry #12. The record can no longer be trusted end to end.");
    expect(screen.getByText("Tracking paused")).toBeTruthy();
    const rows = document.querySelectorAll("[data-sessions] tbody tr");
    expect(rows).toHaveLength(14);
    expect([...rows[0].querySelectorAll("td")].slice(1).map((cell) => cell.textContent)).toEqual(["1h 02m", "50", "+30", "—"]);
  });

  it("keeps only the verdict for the record on screen when an older check answers last", async () => {
    const older = await recordOf(2);
    const newer = await recordOf(3);
    const answers = new Map<WritingRecord, (check: ChainCheck) => void>();
    const verifyRecord = (record: WritingRecord) => new Promise<ChainCheck>((resolve) => answers.set(record, resolve));
    const { rerender } = show({ writingRecord: { record: older, tracking: true }, verifyRecord });
    rerender({ writingRecord: { record: newer, tracking: true }, verifyRecord });
    await act(async () => answers.get(newer)!({ ok: false, brokenAt: 1 }));
    expect(verdict()).toMatch(/Chain broken/);
    await act(async () => answers.get(older)!({ ok: true, brokenAt: null }));
    expect(verdict()).toMatch(/Chain broken/);
  });

  it("shows only the demonstration when embedded, without its buttons", () => {
    show({}, true);
    expect(screen.getByText("Example data")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Exit demo" })).toBeNull();
    expect(document.querySelector(".report-overlay")).toBeNull();
    expect(document.querySelectorAll("[data-sessions] tbody tr")).toHaveLength(28);
    expect(document.querySelectorAll("[data-flag]")).toHaveLength(2);
  });

  it("shows the demonstration beside the explanation of the record", () => {
    render(
      <WritingRecordExplainer isDark={false} onClose={() => {}}>
        <WritingRecordDemo isDark={false} />
      </WritingRecordExplainer>,
    );
    const dialog = screen.getByRole("dialog");
    expect(dialog.querySelector(".rh-embed [data-status='demo']")).toBeTruthy();
    expect(dialog.querySelectorAll("[data-sessions] tbody tr")).toHaveLength(28);
  });
});
