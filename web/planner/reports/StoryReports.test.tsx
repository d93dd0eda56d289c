import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { boardState } from "../board/testing/testBoards";
import type { Board } from "../records/boardRecord";
import { buildReportModel } from "./reportModel";
import { StoryReports, type StoryReportsProps } from "./StoryReports";
import { countSensesHere, type SenseCounter } from "./senses/senseCounter";

function modelOf(
  fields: Partial<Board> = {},
  plantPayoffs: Record<string, unknown>[] = [],
  charColors: Record<string, string> = {},
  senseCounter: SenseCounter = countSensesHere(() => 0),
) {
  const board = boardState({
    slotIds: [-1, -1, -1],
    chapterTitles: ["Track", null, null],
    titles: ["Harbour", "Storm", "Ashore"],
    actMarkers: [],
    ...fields,
  });
  return buildReportModel({
    board,
    guideCurve: [0.5, 0.2, 0.8],
    boardId: "board-a",
    records: { plantPayoffs, storyQuestions: [], cmmState: {}, charColors },
    allChars: ["Ann"],
    senseCounter,
  });
}

/** A counter that answers, with the lexicon's counts, only when told to. */
function heldCounter() {
  const here = countSensesHere();
  const asked: (() => void)[] = [];
  const counter: SenseCounter = { count: (texts, done) => void asked.push(() => here.count(texts, done)) };
  return { counter, answer: () => asked.splice(0).forEach((answer) => answer()) };
}

function show(props: Partial<StoryReportsProps> = {}) {
  const calls = { close: vi.fn(), openBeat: vi.fn(), print: vi.fn() };
  const all: StoryReportsProps = {
    model: modelOf(),
    projectName: "Salt & Iron",
    isDark: false,
    onClose: calls.close,
    onOpenBeat: calls.openBeat,
    print: calls.print,
    ...props,
  };
  const view = render(<StoryReports {...all} />);
  const overlay = () => document.querySelector<HTMLElement>(".report-overlay")!;
  return { ...calls, view, overlay, rerender: (more: Partial<StoryReportsProps>) => view.rerender(<StoryReports {...all} {...more} />) };
}

describe("the reports overlay", () => {
  it.each([
    ["threads", "threads"],
    ["nonsense", "health"],
    [null, "health"],
  ])("opens on %s as %s, and switches when the first report changes", (initialView, shown) => {
    const { overlay, rerender } = show({ initialView });
    expect(overlay().dataset.report).toBe(shown);
    expect(overlay().parentElement).toBe(document.body);
    rerender({ initialView: "gravity" });
    expect(overlay().dataset.report).toBe("gravity");
  });

  it("closes the drawer on Escape first, then the overlay", () => {
    const { overlay, close } = show({ initialView: "chars", model: modelOf({ sceneChars: [["Ann"], null, ["Ann"]] }) });
    fireEvent.click(overlay().querySelector('[data-character="Ann"] [data-scene="2"]')!);
    const drawer = screen.getByRole("dialog", { name: "Ashore" });
    expect(drawer.getAttribute("aria-modal")).toBe("true");
    expect(drawer.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(close).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(close).toHaveBeenCalledTimes(1);
  });

  it("closes only the drawer on a press of its scrim, not on a press inside it", () => {
    const { overlay, close } = show({ initialView: "chars", model: modelOf({ sceneChars: [["Ann"], null, ["Ann"]] }) });
    fireEvent.click(overlay().querySelector('[data-character="Ann"] [data-scene="2"]')!);
    const drawer = screen.getByRole("dialog", { name: "Ashore" });
    fireEvent.mouseDown(drawer.querySelector(".rh-drawer-title")!);
    expect(screen.getByRole("dialog")).toBe(drawer);
    fireEvent.mouseDown(document.querySelector("[data-scrim]")!);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(close).not.toHaveBeenCalled();
  });

  it("opens the drawer's scene in the beat writer by its slot and closes the overlay", () => {
    const { overlay, close, openBeat } = show({ initialView: "chars", model: modelOf({ sceneChars: [null, ["Ann"], null] }) });
    fireEvent.click(overlay().querySelector('[data-scene="1"].rh-cell-on')!);
    const drawer = screen.getByRole("dialog");
    expect(drawer.textContent).toContain("Scene 2 · Act I");
    expect(drawer.textContent).toContain("Not started");
    fireEvent.click(within(drawer).getByText("Open in Beat Writer"));
    expect(close).toHaveBeenCalled();
    expect(openBeat).toHaveBeenCalledWith(1);
  });

  it("starts the help box open on a report with nothing to show, closed otherwise", () => {
    const { overlay } = show({ initialView: "threads" });
    const help = () => overlay().querySelector<HTMLElement>(".rh-help")!;
    expect(help().dataset.help).toBe("open");
    expect(help().textContent).toContain("How to populate it");
    fireEvent.click(screen.getByText("Story Health"));
    expect(help().dataset.help).toBe("closed");
    fireEvent.click(screen.getByText(/How this report works/));
    expect(help().dataset.help).toBe("open");
  });

  it("tags Plot Threads with the dangling count", () => {
    const { overlay } = show({ model: modelOf({}, [{ id: "k", name: "Key", status: "open", plantedAt: 0 }]) });
    expect(overlay().querySelector('[data-nav="threads"] .rh-tag')?.textContent).toBe("1");
  });

  it("prints the report with its title escaped once and the project name shown as typed", () => {
    const { overlay, print } = show();
    expect(overlay().querySelector(".rh-print-project")?.textContent).toBe("Salt & Iron");
    fireEvent.click(screen.getByText("Save as PDF"));
    const html: string = print.mock.calls[0][0];
    expect(html.startsWith("<!doctype html>")).toBe(true);
    expect(html).toContain("<title>Salt &amp; Iron — Story Health</title>");
    expect(html).toContain(">Salt &amp; Iron<");
    expect(html).not.toContain("&amp;amp;");
    expect(html).toContain("setTimeout(function(){window.print()},350)");
  });

  it("lets only plain hexadecimal character colours into the printed styles", () => {
    const model = modelOf({ sceneChars: [["Ann"], ["Ben"], null] }, [], { Ann: "url(https://example.invalid/x.png)", Ben: "#123456" });
    const { print } = show({ initialView: "chars", model });
    fireEvent.click(screen.getByText("Save as PDF"));
    const html: string = print.mock.calls[0][0];
    expect(html).not.toContain("example.invalid");
    expect(html).toContain("rgb(18, 52, 86)");
  });

  it("shows the readiness pill with the health score and band", () => {
    const { overlay } = show();
    const pill = overlay().querySelector<HTMLElement>(".rh-pill")!;
    expect(pill.title).toBe("Manuscript readiness");
    expect(pill.textContent).toContain("Outline stage");
  });

  describe("while the sensory words are being counted", () => {
    it("shows Sensory Signature's header alone, then its figures, and opens the help box only once there are none", () => {
      const held = heldCounter();
      const { overlay } = show({ initialView: "sensory", model: modelOf({}, [], {}, held.counter) });
      const help = () => overlay().querySelector<HTMLElement>(".rh-help")!;
      expect(overlay().textContent).toContain("Which of the five senses your prose leans on");
      expect(overlay().textContent).not.toContain("No sensory language detected yet.");
      expect(help().dataset.help).toBe("closed");
      act(held.answer);
      expect(overlay().textContent).toContain("No sensory language detected yet.");
      expect(help().dataset.help).toBe("open");
    });

    it("prints the report once the counts are in, with them", async () => {
      const held = heldCounter();
      const model = modelOf({ notes: ["<p>The red glow.</p>", null, "A sour smell."] }, [], {}, held.counter);
      const { print } = show({ initialView: "sensory", model });
      fireEvent.click(screen.getByText("Save as PDF"));
      expect(print).not.toHaveBeenCalled();
      await act(async () => held.answer());
      expect(print).toHaveBeenCalledTimes(1);
      expect(print.mock.calls[0][0]).toMatch(/data-tile="Sensory words">.*?"rh-tile-value">5</);
    });
  });
});
