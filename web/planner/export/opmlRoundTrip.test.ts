// The OPML export read back by the outline import: the same scenes with the
// same titles and every paragraph of their notes, none run together.
import { outlineBoard, readOutline } from "../import/outlineFormats";
import { stripBeatId } from "../records/beatId";
import { activeThread } from "./exportScenes";
import { board, lookup, projectOf } from "./testing/exportTesting";
import { boardOpml } from "./textExports";

const paragraphsOf = (html: string | null | undefined): string[] => {
  const div = document.createElement("div");
  div.innerHTML = stripBeatId(html ?? "");
  return [...div.querySelectorAll("p")].map((p) => p.textContent ?? "");
};

const manyParagraphs = Array.from({ length: 40 }, (_, n) => `Paragraph ${n + 1} of the storm, & a <b>ravel</b> "quoted".`);

// A stacked card in every act, so each scene is an outline entry with children
// and the import takes the scenes, not the acts, as its slots.
const story = board({
  name: "Round & Trip",
  slotIds: [null, null, null, null],
  titles: ["Harbour", "Storm", "Wreck", "Shore"],
  notes: [
    manyParagraphs.map((p) => `<p>${p.replaceAll("&", "&amp;").replaceAll("<", "&lt;")}</p>`).join(""),
    "First plain line\nSecond plain line\n\n\nAfter blank lines",
    "<p>One</p><p><br></p><p>Two after an empty paragraph</p>",
    "Alone",
  ],
  actMarkers: [2],
  actLabels: ["Setup", "End"],
  slotStacks: [[-1], null, [-1, -1], null],
  stackTitles: [["Below deck"], null, ["Mast", "Keel"], null],
  stackNotes: [["<p>Dark.</p><p>Wet.</p>"], null, ["Snapped\nFell", null], null],
});

describe("an OPML export read back by the outline import", () => {
  const thread = activeThread(projectOf([story]), lookup);
  const reading = readOutline("Round.opml", boardOpml(thread));
  if (!reading.ok) throw new Error(reading.alert);
  const { board: imported } = outlineBoard(reading.name, reading.items);

  it("gives the same scenes and titles, stacked cards included", () => {
    expect(imported.titles).toEqual(["01 — Harbour", "02 — Storm", "03 — Wreck", "04 — Shore"]);
    expect(imported.stackTitles).toEqual([["Below deck"], null, ["Mast", "Keel"], null]);
  });

  it("keeps every paragraph of every note apart", () => {
    expect(paragraphsOf(imported.notes?.[0])).toEqual(manyParagraphs);
    expect(imported.notes?.slice(1).map(paragraphsOf)).toEqual([
      ["First plain line", "Second plain line", "After blank lines"],
      ["One", "Two after an empty paragraph"],
      ["Alone"],
    ]);
    expect(imported.stackNotes?.map((notes) => notes?.map(paragraphsOf) ?? null)).toEqual([
      [["Dark.", "Wet."]],
      null,
      [["Snapped", "Fell"], []],
      null,
    ]);
  });
});
