import { act, fireEvent, render, screen } from "@testing-library/react";
import { boardState } from "../board/testing/testBoards";
import type { Board } from "../records/boardRecord";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import { StoryReports } from "./StoryReports";
import { countSensesHere } from "./senses/senseCounter";

const p = (words: number) => `<p>${Array.from({ length: words }, () => "word").join(" ")}</p>`;

function show(view: string, fields: Partial<Board>, print: (html: string) => void = () => {}) {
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
      <StoryReports model={model} projectName="Salt" initialView={view} isDark={false} onClose={() => {}} onOpenBeat={() => {}} print={print} />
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

/** Stands in for the page's observer: a watched element comes near the view when `scrollTo` says so. */
class ScrolledObserver {
  static watched = new Map<Element, ScrolledObserver>();
  constructor(private readonly callback: IntersectionObserverCallback) {}
  observe(target: Element) {
    ScrolledObserver.watched.set(target, this);
  }
  disconnect() {
    for (const [target, observer] of ScrolledObserver.watched) if (observer === this) ScrolledObserver.watched.delete(target);
  }
  /** The writer scrolls until `target` is near the view. */
  static scrollTo(target: Element) {
    const observer = ScrolledObserver.watched.get(target);
    act(() => observer?.callback([{ isIntersecting: true, target } as IntersectionObserverEntry], observer as unknown as IntersectionObserver));
  }
}

describe("Chapters & Word Count on a long book without chapters", () => {
  const scenes = 130;
  const long = () => ({
    slotIds: Array.from({ length: scenes }, () => -1),
    chapterTitles: Array.from({ length: scenes }, () => null),
    titles: Array.from({ length: scenes }, (_, i) => `Scene ${i + 1}`),
    notes: Array.from({ length: scenes }, (_, i) => p(10 + (i % 7))),
  });
  // 1,684 words in all, about 7 minutes' reading.
  const totals = "130 chapters1,684100%7 min";
  const table = () => document.querySelector("[data-chapters]")!;
  const lines = () => [...table().querySelectorAll("tbody tr:not(.rh-block-pending)")].map((row) => row.children[1].textContent);
  const pending = () => [...table().querySelectorAll("tbody tr.rh-block-pending")];
  const scenesFrom = (from: number, to: number) => Array.from({ length: to - from }, (_, k) => `Scene ${from + k + 1}`);

  beforeEach(() => {
    ScrolledObserver.watched.clear();
    vi.stubGlobal("IntersectionObserver", ScrolledObserver);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("draws the lines in view, brings the others as the writer scrolls to them, and keeps the totals", () => {
    show("chapters", long());
    expect(table().querySelector("tfoot")!.textContent).toBe(totals);
    expect(lines()).toEqual(scenesFrom(0, 40));
    // Each block not yet drawn holds its place with a row of its lines' height.
    expect(pending().map((row) => (row as HTMLElement).style.height)).toEqual(["1320px", "1320px", "330px"]);

    ScrolledObserver.scrollTo(pending()[1]);
    expect(lines()).toEqual([...scenesFrom(0, 40), ...scenesFrom(80, 120)]);
    for (const row of pending()) ScrolledObserver.scrollTo(row);
    expect(lines()).toEqual(scenesFrom(0, scenes));
    expect(pending()).toEqual([]);
    expect(table().querySelector("tfoot")!.textContent).toBe(totals);
  });

  it("prints every line, those not yet scrolled to as well", () => {
    const print = vi.fn();
    show("chapters", long(), print);
    fireEvent.click(screen.getByText("Save as PDF"));
    const page = new DOMParser().parseFromString(print.mock.calls[0][0], "text/html");
    const printed = [...page.querySelectorAll("[data-chapters] tbody tr")].map((row) => row.children[1].textContent);
    expect(printed).toEqual(scenesFrom(0, scenes));
    expect(page.querySelector("[data-chapters] tfoot")!.textContent).toBe(totals);
    // The page on screen is as the writer left it.
    expect(lines()).toEqual(scenesFrom(0, 40));
  });
});
