import { emptyOrphanPoolFilter, orphanSlotMatches, type OrphanSlot } from "./orphanPool";

const slot = (fields: Partial<OrphanSlot>): OrphanSlot => ({ title: "", note: "", chars: [], location: null, actTag: null, ...fields });

describe("orphan pool filter", () => {
  it.each([
    ["listed character", "Anna Maria Lind", slot({ chars: ["Anna Maria Lind"] }), true],
    ["first name as a whole word in the note", "Anna Maria Lind", slot({ note: "<p>Then Anna left.</p>" }), true],
    ["first name inside a longer word", "Anna Maria Lind", slot({ note: "Annabel left." }), false],
    ["first name in the title, other case", "Anna Maria Lind", slot({ title: "ANNA at sea" }), true],
    ["a name ending in a letter outside ASCII", "Zoë Vance", slot({ note: "Zoë waits." }), true],
    ["that name inside a longer word", "Zoë Vance", slot({ note: "Zoëlle waits." }), false],
    ["a name starting outside ASCII", "Élise", slot({ title: "Élise returns" }), true],
    ["the same letters after an accented letter", "Lise", slot({ title: "Élise returns" }), false],
    ["brackets and dots taken literally", "Dr. (Who", slot({ note: "and Dr. (Who came" }), true],
    ["brackets are not a pattern", "Dr. (Who", slot({ note: "and Dr1 Who came" }), false],
  ])("character: %s", (_name, character, s, expected) => {
    expect(orphanSlotMatches({ ...emptyOrphanPoolFilter, character }, s)).toBe(expected);
  });

  it.each([
    ["act must equal", { act: "Act 2" }, slot({ actTag: "Act 1" }), false],
    ["location must equal", { location: "Dock" }, slot({ location: "Dock" }), true],
    ["search over title, note, characters and location", { search: "  HARB " }, slot({ chars: ["Ben"], location: "Harbour" }), true],
    ["search misses", { search: "quay" }, slot({ title: "Harbour" }), false],
  ])("%s", (_name, filter, s, expected) => {
    expect(orphanSlotMatches({ ...emptyOrphanPoolFilter, ...filter }, s)).toBe(expected);
  });
});
