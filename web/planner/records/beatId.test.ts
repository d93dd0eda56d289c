// @vitest-environment node
import { extractBeatId, newBeatId, stripBeatId, withBeatId } from "./beatId";

const marker = (id: string) => `<span data-beat-id="${id}" style="display:none"></span>`;

describe("beat id", () => {
  it.each([
    ["the first marker gives the id", `${marker("a-1")}<p>x</p>${marker("b-2")}`, "a-1"],
    ["single quotes and other attributes", `<span style="display:none" data-beat-id='Zz-9'> </span><p>x</p>`, "Zz-9"],
    ["an underscore in the id finds nothing", `${marker("a_1")}<p>x</p>`, null],
    ["a span with content is no marker", `<span data-beat-id="a-1">text</span>`, null],
    ["a plain note", "plain text", null],
  ])("extractBeatId: %s", (_case, note, expected) => {
    expect(extractBeatId(note)).toBe(expected);
  });

  it("stripBeatId removes every marker", () => {
    expect(stripBeatId(`${marker("a")}<p>x</p>${marker("b")}`)).toBe("<p>x</p>");
  });

  it.each([
    ["a note with text gets the marker first", "<p>Hello</p>", "id-1", `${marker("id-1")}<p>Hello</p>`],
    ["an old marker is replaced", `${marker("old")}<p>Hello</p>`, "new", `${marker("new")}<p>Hello</p>`],
    ["an editor with only an empty paragraph has no marker", "<p><br></p>", "id-1", "<p><br></p>"],
    ["an emptied note loses its marker", `${marker("id-1")}<p></p>`, "id-1", "<p></p>"],
    ["a note holding only a story tag keeps its marker", '<p><span class="beat-marker bm-sq"></span></p>', "id-1", `${marker("id-1")}<p><span class="beat-marker bm-sq"></span></p>`],
    ["an entity counts as text", "<p>&nbsp;</p>", "id-1", `${marker("id-1")}<p>&nbsp;</p>`],
    ["no id gives the stripped html", `${marker("x")}<p>Hi</p>`, null, "<p>Hi</p>"],
    ["an id that could break the markup is not written", "<p>Hi</p>", '"><img src=x>', "<p>Hi</p>"],
  ])("withBeatId: %s", (_case, html, id, expected) => {
    expect(withBeatId(html, id)).toBe(expected);
  });

  it("new ids survive the round trip through a note", () => {
    const id = newBeatId();
    expect(extractBeatId(withBeatId("<p>x</p>", id))).toBe(id);
  });

  it("falls back to a time-based id without randomUUID", () => {
    const original = crypto.randomUUID;
    Object.defineProperty(crypto, "randomUUID", { value: undefined, configurable: true });
    try {
      expect(newBeatId()).toMatch(/^b-\d+-[0-9a-z]{8}$/);
    } finally {
      Object.defineProperty(crypto, "randomUUID", { value: original, configurable: true });
    }
  });
});
