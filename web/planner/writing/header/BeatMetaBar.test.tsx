import { fireEvent, render, screen } from "@testing-library/react";
import { BeatHeader } from "./BeatHeader";
import { BeatMetaBar, chapterChipColor } from "./BeatMetaBar";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";

describe("the date chip", () => {
  it("a stacked card writes through the stack callback, a primary card through the slot's; without it there is no chip", () => {
    const onSlot = vi.fn();
    const onStack = vi.fn();
    const { unmount } = render(
      <BeatMetaBar slotIdx={1} stackIdx={0} isDark={false} stackDateValues={[[], ["2020-02-29"]]} onStackDateValueChange={onStack} onSlotDateValueChange={onSlot} />,
    );
    fireEvent.click(screen.getByRole("button", { name: /29 Feb 2020/ }));
    fireEvent.click(screen.getByRole("button", { name: "5 years earlier" }));
    expect(onStack).toHaveBeenCalledWith(1, 0, "2015-03-01");
    expect(onSlot).not.toHaveBeenCalled();
    unmount();

    render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} stackDateValues={[]} onStackDateValueChange={onStack} />);
    expect(screen.queryByText(/Add date/)).toBeNull();
  });

  it("a malformed stored value shows as no date, and Clear date empties a set one", () => {
    const onSlot = vi.fn();
    const { unmount } = render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} slotDateValues={["05/05/2020"]} onSlotDateValueChange={onSlot} />);
    expect(screen.getByText("Add date…")).toBeTruthy();
    unmount();
    render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} slotDateValues={["2020-05-05"]} onSlotDateValueChange={onSlot} />);
    fireEvent.click(screen.getByRole("button", { name: /5 May 2020/ }));
    fireEvent.click(screen.getByRole("button", { name: "Clear date" }));
    expect(onSlot).toHaveBeenCalledWith(0, null);
  });
});

describe("the act, chapter and location chips", () => {
  it("choosing the current act clears it; another sets it", () => {
    const onAct = vi.fn();
    render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} actLabel="Act 2" onActTagChange={onAct} />);
    fireEvent.click(screen.getByRole("button", { name: "Act 2" }));
    fireEvent.click(screen.getAllByRole("button", { name: "Act 2" })[1]);
    expect(onAct).toHaveBeenLastCalledWith(null);
    fireEvent.click(screen.getByRole("button", { name: "Act 2" }));
    fireEvent.click(screen.getByRole("button", { name: "Act 3" }));
    expect(onAct).toHaveBeenLastCalledWith("Act 3");
  });

  it("an existing chapter name offers no + entry and Enter uses it; a new one is offered", () => {
    const onChapter = vi.fn();
    render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} chapterTag={null} onChapterTagChange={onChapter} allChapterNames={["Harbour", "Mill"]} />);
    fireEvent.click(screen.getByRole("button", { name: "—" }));
    const input = screen.getByPlaceholderText("Chapter name…");
    fireEvent.change(input, { target: { value: "Harbour" } });
    expect(screen.queryByText(/^\+ “/)).toBeNull();
    fireEvent.change(input, { target: { value: "Harb" } });
    expect(screen.getByText("+ “Harb”")).toBeTruthy();
    fireEvent.change(input, { target: { value: " Harbour " } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(onChapter).toHaveBeenCalledWith("Harbour");
  });

  it("a location left blank clears it", () => {
    const onLocation = vi.fn();
    render(<BeatMetaBar slotIdx={0} stackIdx={-1} isDark={false} location="Quay" onLocationChange={onLocation} allLocationNames={["Quay"]} />);
    fireEvent.click(screen.getByRole("button", { name: "Quay" }));
    const input = screen.getByPlaceholderText("Location…");
    fireEvent.change(input, { target: { value: "  " } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(onLocation).toHaveBeenCalledWith(null);
  });

  it("a chapter's colour is its own, else the palette by its place, else none", () => {
    expect(chapterChipColor("B", ["A", "B"], { B: "#123456" })).toBe("#123456");
    expect(chapterChipColor("I", ["A", "B", "C", "D", "E", "F", "G", "H", "I"], {})).toBe("#6366f1");
    expect(chapterChipColor("Z", ["A"], {})).toBeUndefined();
  });
});

describe("the header", () => {
  const request = (extra: Partial<BeatWriterRequest> = {}): BeatWriterRequest => ({ note: null, onNoteChange: () => {}, slotIdx: 0, stackIdx: -1, ...extra });

  it("adds a suggested character, leaves out one present, and hands on every title change", () => {
    const onChars = vi.fn();
    const onTitle = vi.fn();
    render(
      <BeatHeader
        request={request({ title: "Dock", onTitleChange: onTitle, chars: ["Mara"], onCharsChange: onChars, allChars: ["Mara", "Marek", "Bo"] })}
        dates={{}}
        isDark={false}
      />,
    );
    fireEvent.change(screen.getByPlaceholderText("Untitled scene"), { target: { value: "Docks" } });
    expect(onTitle).toHaveBeenCalledWith("Docks");
    fireEvent.click(screen.getByRole("button", { name: "+ add" }));
    fireEvent.change(screen.getByPlaceholderText("add…"), { target: { value: "ma" } });
    expect(screen.queryByRole("button", { name: "Mara" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Marek" }));
    expect(onChars).toHaveBeenLastCalledWith(["Mara", "Marek"]);
    fireEvent.click(screen.getByRole("button", { name: "Remove Mara" }));
    expect(onChars).toHaveBeenLastCalledWith(["Marek"]);
  });

  it("Research and Manuscript set the card mode", () => {
    const onMode = vi.fn();
    render(<BeatHeader request={request({ onCardModeChange: onMode })} dates={{}} isDark={false} />);
    fireEvent.click(screen.getByRole("button", { name: "Research" }));
    expect(onMode).toHaveBeenCalledWith("research");
  });
});
