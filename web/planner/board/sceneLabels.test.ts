// @vitest-environment node
import { chapterGroups, type TrackGroup } from "./tracks";
import { boardHasTracks, sceneLabel, trackLetters } from "./sceneLabels";

const groupsOf = (titles: (string | null)[]) => chapterGroups(titles, titles.length, []);

/** The label of every slot, lane by lane, as the board draws them. */
function labels(titles: (string | null)[], filterActive = false): string[][] {
  const groups = groupsOf(titles);
  const letters = trackLetters(groups);
  return groups.map((group: TrackGroup) =>
    group.slotIndices.map(
      (slot, position) =>
        sceneLabel({ filterActive, hasTracks: boardHasTracks(groups), slot, positionInTrack: position, letter: letters.get(group)! }) ?? "-",
    ),
  );
}

describe("scene labels", () => {
  it.each([
    ["two acts with Orphan Scenes first", ["Orphan Scenes", "Act One", null, "Act Two", null], false, [["01"], ["01", "02"], ["01b", "02b"]]],
    ["the same board filtered: board positions", ["Orphan Scenes", "Act One", null, "Act Two", null], true, [["01"], ["02", "03"], ["04", "05"]]],
    ["an untitled group before a titled track", [null, null, "Act One", null], false, [["01", "02"], ["01", "02"]]],
    ["a board without tracks", [null, null, null], false, [["-", "-", "-"]]],
    ["a single titled track", ["Act One", null], false, [["01", "02"]]],
  ])("%s", (_case, titles, filterActive, expected) => {
    expect(labels(titles, filterActive)).toEqual(expected);
  });

  it("gives the titled tracks b to h, then their ordinal from the ninth on", () => {
    const titles = Array.from({ length: 11 }, (_, i) => `Track ${i + 1}`);
    const groups = groupsOf(["Orphan Scenes", ...titles]);
    const letters = trackLetters(groups);
    expect(groups.map((g) => letters.get(g))).toEqual(["", "", "b", "c", "d", "e", "f", "g", "h", "9", "10", "11"]);
    expect(labels(titles).map((lane) => lane[0]).slice(8)).toEqual(["019", "0110", "0111"]);
  });
});
