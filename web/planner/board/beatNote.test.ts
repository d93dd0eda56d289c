import type { BeatWriterRequest } from "./beatWriterRequest";
import { beatIdForNote, currentBeatPos, editorHtmlForNote, noteFromEditor, noteWriterFor } from "./beatNote";

const marker = '<span data-beat-id="beat-1" style="display:none"></span>';

describe("a beat's note into the editor and back", () => {
  it("opens plain, HTML and empty notes", () => {
    expect(editorHtmlForNote("One\n\nTwo & <3")).toBe("<p>One</p><br><p>Two &amp; &lt;3</p>");
    expect(editorHtmlForNote(`${marker}<p onclick="x()">Hi</p><img src=x onerror="alert(1)">`)).toBe("<p>Hi</p>");
    expect(editorHtmlForNote(null)).toBe("");
    expect(beatIdForNote(`${marker}<p>Hi</p>`)).toBe("beat-1");
    expect(beatIdForNote("plain")).toMatch(/^[A-Za-z0-9-]+$/);
  });

  it("stores the prose with the marker, without highlights, and an emptied note without one", () => {
    expect(noteFromEditor('<p>Hi <span class="char-hi">Zoë</span> <mark class="find-hi">x</mark></p>', "beat-1")).toBe(
      `${marker}<p>Hi Zoë x</p>`,
    );
    expect(noteFromEditor("<p><br></p>", "beat-1")).toBe("<p><br></p>");
    expect(noteFromEditor("", "beat-1")).toBe("");
  });

  it.each([
    ["bare typed text", "Hello <b>you</b>", "<p>Hello <b>you</b></p>"],
    ["bare text before paragraphs", "One<p>Two</p>Three", "<p>One</p><p>Two</p><p>Three</p>"],
    ["paragraphs only", "<p>One</p><br><h2>Two</h2>", "<p>One</p><br><h2>Two</h2>"],
    ["a story tag alone", '<span class="beat-marker bm-sq">Q</span>', '<p><span class="beat-marker bm-sq">Q</span></p>'],
  ])("puts %s into paragraphs", (_, html, stored) => {
    expect(noteFromEditor(html, "beat-1")).toBe(`${marker}${stored}`);
  });
});

describe("the beat a note is written to", () => {
  const request = (over: Partial<BeatWriterRequest> = {}): BeatWriterRequest => ({
    note: "",
    onNoteChange: vi.fn(),
    slotIdx: 2,
    stackIdx: -1,
    cardUid: "u-2",
    ...over,
  });

  it("is the request's own while its card stays where it was opened", () => {
    const opened = request();
    const positions = new Map([["u-2", { slotIdx: 2, stackIdx: null }]]);
    expect(noteWriterFor(opened, positions)).toBe(opened.onNoteChange);
    expect(noteWriterFor(request({ cardUid: null }), new Map())).not.toBeNull();
  });

  it("follows a card that moved and is none for a card that is gone", () => {
    const opened = request();
    const moved = request({ slotIdx: 3 });
    const build = vi.fn(() => moved);
    const positions = new Map([["u-2", { slotIdx: 3, stackIdx: null }], ["u-other", { slotIdx: 2, stackIdx: null }]]);
    expect(currentBeatPos(opened, positions)).toEqual({ slotIdx: 3, stackIdx: -1 });
    expect(noteWriterFor(opened, positions, build)).toBe(moved.onNoteChange);
    expect(build).toHaveBeenCalledWith(3, -1);
    expect(noteWriterFor(opened, positions)).toBeNull();
    expect(noteWriterFor(opened, new Map([["u-other", { slotIdx: 2, stackIdx: null }]]), build)).toBeNull();
  });
});
