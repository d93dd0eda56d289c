// @vitest-environment node
import { noteColorScheme, noteCounts, shownNotes, type NoteFilters, type StickyNote } from "./stickyNotes";

const note = (id: string, fields: Partial<StickyNote> = {}): StickyNote => ({
  id, text: id, color: "yellow", category: null, chars: [], done: false, createdAt: 0, ...fields,
});

describe("a note's colours", () => {
  it.each([
    { name: "a character note of a pure red character", n: { category: "character", chars: ["Ann"] }, colors: { Ann: "#ff0000" }, expected: { bar: "#ff0000", textCol: "#ff0000", bg: "rgb(255, 230, 230)", label: "Character" } },
    { name: "a character colour shorter than six digits", n: { category: "character", chars: ["Ann"] }, colors: { Ann: "#f00" }, expected: { bar: "#f00", bg: "#f00" } },
    { name: "a character note whose character has no colour", n: { category: "character", chars: ["Bo"] }, colors: {}, expected: { bar: "#2563eb", bg: "rgb(233, 239, 253)" } },
    { name: "a character note without characters", n: { category: "character", chars: [] }, colors: {}, expected: { bg: "#eff6ff", bar: "#2563eb", textCol: "#1e3a8a", label: "Character" } },
    { name: "central", n: { category: "central" }, colors: {}, expected: { bg: "#fff7ed", bar: "#d97706", textCol: "#92400e", label: "Central" } },
    { name: "subplot", n: { category: "subplot" }, colors: {}, expected: { bg: "#f5f3ff", bar: "#7c3aed", textCol: "#4c1d95", label: "Subplot" } },
    { name: "theme", n: { category: "theme" }, colors: {}, expected: { bg: "#f0fdfa", bar: "#0d9488", textCol: "#134e4a", label: "Theme" } },
    { name: "no category", n: { category: null }, colors: {}, expected: { bg: "#fffde7", bar: "#ca8a04", textCol: "#78350f", label: "Note" } },
  ] as const)("$name", ({ n, colors, expected }) => {
    expect(noteColorScheme(note("n", n as Partial<StickyNote>), colors as Record<string, string>)).toMatchObject(expected);
  });
});

describe("the notes the panel shows", () => {
  const none: NoteFilters = { categories: [], chars: [], locations: [], hideDone: false, query: "", sort: "Recent" };
  const titles = ["Opening", null, "The Duel"];

  it("sorts by scene with slot 2 before slot 10, equal slots newest first, unlinked last", () => {
    const notes = [note("free", { createdAt: 9 }), note("ten", { slotIndex: 10 }), note("twoOld", { slotIndex: 2, createdAt: 1 }), note("twoNew", { slotIndex: 2, createdAt: 5 })];
    expect(shownNotes(notes, { ...none, sort: "Scene" }, titles).map((n) => n.id)).toEqual(["twoNew", "twoOld", "ten", "free"]);
  });

  it.each([
    { name: "a linked slot's title", filters: { query: " duel " }, ids: ["linked"] },
    { name: "a chosen category leaves out notes without one", filters: { categories: ["theme"] as const }, ids: ["theme"] },
    { name: "a chosen character", filters: { chars: ["Ann"] }, ids: ["linked"] },
    { name: "hide done", filters: { hideDone: true }, ids: ["linked", "theme"] },
  ])("filters by $name", ({ filters, ids }) => {
    const notes = [note("linked", { slotIndex: 2, chars: ["Ann"] }), note("theme", { category: "theme" }), note("done", { done: true })];
    expect(shownNotes(notes, { ...none, ...filters }, titles).map((n) => n.id).sort()).toEqual(ids.sort());
  });

  it("counts the shown open notes and every done note", () => {
    const notes = [note("a", { category: "theme" }), note("b"), note("c", { done: true }), note("d", { done: true, category: "theme" })];
    const shown = shownNotes(notes, { ...none, categories: ["theme"] }, []);
    expect(noteCounts(shown, notes)).toBe("1 open · 2 done");
  });
});
