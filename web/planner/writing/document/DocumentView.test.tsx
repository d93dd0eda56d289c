import { act, fireEvent, render, screen } from "@testing-library/react";
import { flushEditors } from "../../store/flushEditors";
import { DocumentView, nothingToExportNotice, type DocumentViewProps } from "./DocumentView";
import type { ListedBeat } from "./manuscriptBeats";

const beat = (slotIdx: number, chapterName: string, note: string): ListedBeat => ({
  id: `b-${chapterName}-${slotIdx}`, chapterName, slotIdx, stackIdx: null, title: `Scene ${slotIdx + 1}`, note, povChar: null, synopsis: null, cardUid: `uid-${slotIdx}`,
});

function renderView(overrides: Partial<DocumentViewProps> = {}) {
  const props: DocumentViewProps = {
    boardId: "b1",
    plannerName: 'Salt: "Stone"',
    allChapterNamesOrdered: ["One", "Empty"],
    beats: [beat(0, "One", "<p>The storm came.</p>"), beat(1, "One", "Plain line")],
    targetWordCount: null,
    filterActive: false,
    onSaveBeat: vi.fn(),
    saveTextFile: vi.fn(async () => "written" as const),
    darkTheme: false,
    onClose: vi.fn(),
    ...overrides,
  };
  render(<DocumentView {...props} />);
  return props;
}

const pageOf = (beatId: string) => document.querySelector(`[data-doc-beat="${beatId}"] [data-doc-page]`)!;

describe("DocumentView", () => {
  it("writes a page typed in just before a save of the project, to that page's beat", () => {
    const props = renderView();
    pageOf("b-One-1").innerHTML = "<p>Plain line, changed</p>";
    fireEvent.input(pageOf("b-One-1"));
    flushEditors();
    expect(props.onSaveBeat).toHaveBeenCalledTimes(1);
    const [target, note] = vi.mocked(props.onSaveBeat).mock.calls[0];
    expect([target.boardId, target.beat.cardUid]).toEqual(["b1", "uid-1"]);
    expect(note).toMatch(/<p>Plain line, changed<\/p>$/);
  });

  it("offers the OPML export under the cleaned board name with every chapter, and reports a failed write", async () => {
    const saveTextFile = vi.fn(async () => "failed" as const);
    renderView({ saveTextFile });
    await act(async () => fireEvent.click(screen.getByTitle("Export to Scrivener via OPML")));
    const [text, name, filterName, extensions] = saveTextFile.mock.calls[0] as unknown as [string, string, string, string[]];
    expect([name, filterName, extensions]).toEqual(["Salt Stone.opml", "File", ["opml"]]);
    expect(text).toContain('<outline text="Scene 2" _note="Plain line"/>');
    expect(text).toContain('<outline text="Empty">\n    </outline>');
    expect(screen.getByRole("status").textContent).toBe("The file could not be written.");
  });

  it("offers the Markdown export with the page's current text", async () => {
    const props = renderView();
    pageOf("b-One-0").innerHTML = "<div>Typed in a div</div>";
    await act(async () => fireEvent.click(screen.getByTitle("Export as Markdown")));
    const [text, name] = vi.mocked(props.saveTextFile).mock.calls[0];
    expect(name).toBe("Salt Stone.md");
    expect(text).toContain("## One\n\nTyped in a div\n");
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each([
    ["a board without chapters", { allChapterNamesOrdered: [], beats: [] }],
    ["chapters without beats", { beats: [] }],
  ])("writes no file from %s and says there is nothing to export", async (_case, overrides) => {
    const props = renderView(overrides);
    for (const title of ["Export to Scrivener via OPML", "Export as Markdown"]) {
      await act(async () => fireEvent.click(screen.getByTitle(title)));
      expect(screen.getByRole("status").textContent).toBe(nothingToExportNotice);
    }
    expect(props.saveTextFile).not.toHaveBeenCalled();
  });

  it("says how to fill an empty manuscript", () => {
    renderView({ beats: [] });
    expect(screen.getByText("No beats found. Add scene notes in Chapters to populate the manuscript.")).toBeTruthy();
  });

  it("closes on Escape, writing the waiting page first", () => {
    const props = renderView();
    fireEvent.input(pageOf("b-One-0"));
    fireEvent.keyDown(window, { key: "Escape" });
    expect(props.onSaveBeat).toHaveBeenCalledTimes(1);
    expect(props.onClose).toHaveBeenCalledTimes(1);
  });
});
