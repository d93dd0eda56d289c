import { setUpHarness, type Harness } from "../projects/testing/projectHarness";
import { projectStarters, type ProjectStarter } from "./projectStarters";
import { starterProject } from "./starterProject";
import { newProjectFromTemplate } from "./useNewProjectDialog";

const starter = (id: string): ProjectStarter => projectStarters.find((s) => s.id === id)!;

describe("the boards a starter opens as", () => {
  it("gives Blank one board of a Blank Scene Card on Track 1 and one on Orphan Scenes", () => {
    const { boards, chapterActMap } = starterProject(starter("blank"));
    expect(boards).toHaveLength(1);
    expect(boards[0]).toMatchObject({ name: "Board", slotIds: [-1, -1], chapterTitles: ["Track 1", "Orphan Scenes"], actMarkers: [], actLabels: null });
    expect(boards[0].writingStyle).toBeNull();
    expect(chapterActMap).toEqual({});
  });

  it("gives the trilogy three books of 12 slots and the orphan slot, acts at 4 and 8, in the book style", () => {
    const { boards } = starterProject(starter("trilogy"));
    expect(boards.map((b) => b.name)).toEqual(["Book One", "Book Two", "Book Three"]);
    for (const board of boards) {
      expect(board.slotIds).toHaveLength(13);
      expect(board.chapterTitles?.[0]).toBe("Track 1");
      expect(board.chapterTitles?.[12]).toBe("Orphan Scenes");
      expect(board).toMatchObject({ actMarkers: [4, 8], actLabels: ["Act 1", "Act 2", "Act 3"], writingStyle: "book" });
      expect(board.slotActTags?.slice(3, 5)).toEqual(["Act 1", "Act 2"]);
      expect(board.slotActTags?.[12]).toBeNull();
    }
    expect(new Set(boards.map((b) => b.id)).size).toBe(3);
  });

  it("names Save the Cat's slots after the beats, each its own chapter in its act", () => {
    const { boards, chapterActMap } = starterProject(starter("novel-save-the-cat"));
    const [board] = boards;
    expect(board.titles?.slice(0, 15)).toEqual(starter("novel-save-the-cat").slotTitles);
    expect(board.slotChapterTags?.slice(0, 15)).toEqual(starter("novel-save-the-cat").slotTitles);
    expect(board.chapterOrder).toEqual(starter("novel-save-the-cat").slotTitles);
    expect(board.slotChapterTags?.[15]).toBeNull();
    expect(chapterActMap).toMatchObject({
      "Opening Image": "Setup", "Theme Stated": "Setup", Setup: "Setup", Catalyst: "Response",
      "Fun & Games": "Response", Midpoint: "Response", "Bad Guys Close In": "Attack", "Break into Three": "Attack", Finale: "Resolution", "Closing Image": "Resolution",
    });
    expect(Object.keys(chapterActMap)).toHaveLength(15);
  });

  it.each([
    { id: "tv-season", slots: 50, acts: 10, first: "Ep 1", last: "Ep 10", style: "book" },
    { id: "feature-film", slots: 12, acts: 3, first: "Act One", last: "Act Three", style: "script" },
    { id: "memoir", slots: 20, acts: 3, first: "Before", last: "After", style: null },
    { id: "open-world", slots: 30, acts: 5, first: "Zone 1", last: "Zone 5", style: null },
  ])("$id: $slots slots in $acts acts, style $style", ({ id, slots, acts, first, last, style }) => {
    const [board] = starterProject(starter(id)).boards;
    expect(board.slotIds).toHaveLength(slots + 1);
    expect(board.actZones).toHaveLength(acts);
    expect(board.slotActTags?.[0]).toBe(first);
    expect(board.slotActTags?.[slots - 1]).toBe(last);
    expect(board.writingStyle ?? null).toBe(style);
    expect(board.slotChapterTags ?? null).toBeNull();
  });

  it("gives a loaded project fresh board ids each time", () => {
    const a = starterProject(starter("trilogy")).boards.map((b) => b.id);
    const b = starterProject(starter("trilogy")).boards.map((b) => b.id);
    expect(a.some((id) => b.includes(id))).toBe(false);
  });
});

describe("creating a project from a starter", () => {
  let h: Harness;
  afterEach(() => h.stop());

  it.each([
    { id: "novel-save-the-cat", keep: true, entries: ["tracking-on"] },
    { id: "trilogy", keep: true, entries: ["tracking-on"] },
    { id: "memoir", keep: false, entries: [] },
  ])("$id with the record switch $keep shows its first board and the record", async ({ id, keep, entries }) => {
    h = await setUpHarness();
    await newProjectFromTemplate(h.commands, starter(id), keep);
    const state = h.session.store.get();
    expect(state.startScreen).toBe(false);
    expect(state.activeId).toBe(state.planners[0].id);
    expect(state.unsaved).toBe(false);
    const record = h.session.recorder.getState();
    expect(record.tracking).toBe(keep);
    expect((record.record?.entries ?? []).map((e) => (e.payload as { event?: string }).event)).toEqual(entries);
    if (id === "novel-save-the-cat") expect(state.records.chapterActMap["All Is Lost"]).toBe("Attack");
  });

  it("asks first when the open project has unsaved changes, and Cancel changes nothing", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.settle();
    h.editTitle("keep me");
    const before = h.session.store.get().planners.map((b) => b.id);
    const creating = newProjectFromTemplate(h.commands, starter("trilogy"));
    expect(h.commands.guard.getState().open).toBe(true);
    h.commands.guard.cancel();
    await creating;
    expect(h.session.store.get().planners.map((b) => b.id)).toEqual(before);
    expect(h.session.store.get().board.slotTitles[0]).toBe("keep me");
  });
});
