// @vitest-environment node
import { slotBeatWriterRequest, type BeatWriterLists, type SlotEdits } from "./slotBeatWriter";
import { boardState, uidOf } from "./testing/testBoards";

const lists: BeatWriterLists = {
  allChars: ["Ann"],
  actZones: ["Act 1"],
  allChapterNames: ["One"],
  usedChapterTagNames: ["One"],
  chapterColorMap: { One: "#6366f1" },
  allLocationNames: [],
};

function edits(): SlotEdits & { calls: string[] } {
  const calls: string[] = [];
  const record = (name: string) => (...args: unknown[]) => calls.push(`${name} ${JSON.stringify(args)}`);
  return {
    calls,
    setNote: record("note"),
    setSynopsis: record("synopsis"),
    setMode: record("mode"),
    setActTag: record("act"),
    setChapterTag: record("chapter"),
    removeFromChapter: record("release"),
    registerChapter: record("register"),
    setChars: record("chars"),
    setLocation: record("location"),
    setPurpose: record("purpose"),
    setMotivations: record("motivations"),
    setWordCountTarget: record("target"),
  };
}

describe("beat writer for a slot", () => {
  const board = boardState({
    slotIds: [5, null, 6],
    chapterTitles: ["T", null, null],
    titles: ["Arrival", null, null],
    notes: ["Text", null, null],
    slotChapterTags: ["One", null, null],
  });

  it("titles the request by the slot, else the card, else the slot number", () => {
    const title = (slot: number, card: { id: number; name: string } | null) =>
      slotBeatWriterRequest(board, slot, card, edits(), lists).title;
    expect(title(0, { id: 5, name: "Mirror" })).toBe("Arrival");
    expect(title(2, { id: 6, name: "Mirror" })).toBe("Mirror");
    expect(title(1, null)).toBe("Scene 2");
    expect(slotBeatWriterRequest(board, 0, null, edits(), lists)).toMatchObject({ note: "Text", slotIdx: 0, stackIdx: -1, cardUid: uidOf(board, 0) });
  });

  it("releases the chapter before clearing the tag and registers a new chapter name", () => {
    const e = edits();
    const request = slotBeatWriterRequest(board, 0, null, e, lists);
    request.onChapterTagChange!(null);
    request.onChapterTagChange!("Two");
    request.onChapterTagChange!("One");
    expect(e.calls).toEqual(["release [0]", "chapter [0,null]", 'register ["Two"]', 'chapter [0,"Two"]', 'chapter [0,"One"]']);
  });
});
