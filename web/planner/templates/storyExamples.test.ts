import { SERVICE_BASE } from "../../platform/serviceBase";
import type { Board } from "../records/boardRecord";
import type { StoryExample } from "../projects/boards";
import { documents, setUpHarness, type Harness } from "../projects/testing/projectHarness";
import { storyExamples } from "./data/storyExampleCatalogue";
import { exampleMenuName, loadStoryExample, storyExampleTitles } from "./storyExamples";
import { storyStructures } from "./storyStructures";

type Anchored = { plannerIds?: readonly string[]; [field: string]: unknown };

const slotFields = ["raisedAt", "answeredAt", "plantedAt", "payoffAt", "resolvedAt"];
const listFields = ["stages", "appearances"];

function anchorsOf(item: Anchored): number[] {
  const single = slotFields.map((f) => item[f]).filter((v): v is number => typeof v === "number");
  const lists = listFields.flatMap((f) => (Array.isArray(item[f]) ? (item[f] as number[]) : []));
  return [...single, ...lists];
}

const filled = (board: Board) => (board.slotIds ?? []).map((id, i) => ({ id, i })).filter(({ id }) => id !== null);

describe.each(storyExamples.map((example) => [example.title, example] as const))("the example %s", (_, example: StoryExample) => {
  const boards = example.planners;
  const characters = new Set(Object.keys(example.charProfiles ?? {}));
  const locations = new Set(Object.keys(example.locationProfiles ?? {}));

  it("gives every board a demo id and every filled slot and stacked card a note", () => {
    for (const board of boards) {
      expect(board.id.startsWith("demo-")).toBe(true);
      for (const { i } of filled(board)) expect(board.notes?.[i], `${board.name} slot ${i}`).toBeTruthy();
      (board.stackNotes ?? []).forEach((notes, i) => notes?.forEach((note, k) => expect(note, `${board.name} ${i}.${k}`).toBeTruthy()));
    }
  });

  it("anchors every arc record on a slot of a board it belongs to", () => {
    const items = [...(example.storyQuestions ?? []), ...(example.plantPayoffs ?? []), ...(example.knowledgeItems ?? [])] as Anchored[];
    for (const item of items) {
      const own = boards.filter((b) => !item.plannerIds?.length || item.plannerIds.includes(b.id));
      expect(own.length, String(item.id)).toBeGreaterThan(0);
      for (const slot of anchorsOf(item)) expect(own.some((b) => slot < (b.slotIds?.length ?? 0)), `${item.id} at ${slot}`).toBe(true);
    }
  });

  it("names only zones, characters and locations the example has", () => {
    const zones = new Set((example.storyDateZones ?? []).map((z) => z.id));
    for (const board of boards) {
      for (const zone of board.slotDates ?? []) if (zone) expect(zones.has(zone)).toBe(true);
      for (const names of board.sceneChars ?? []) for (const name of names ?? []) expect(characters.has(name), name).toBe(true);
      for (const place of board.slotLocations ?? []) if (place) expect(locations.has(place), place).toBe(true);
    }
    const records = [...(example.storyQuestions ?? []), ...(example.plantPayoffs ?? [])] as { charNames?: string[] }[];
    for (const name of records.flatMap((r) => r.charNames ?? [])) expect(characters.has(name), name).toBe(true);
    for (const name of Object.keys({ ...example.charBios, ...example.charFacts, ...example.charBackstory })) expect(characters.has(name), name).toBe(true);
    const related = (example.charRelTree?.relationships as { chars: string[] }[] | undefined) ?? [];
    for (const name of related.flatMap((r) => r.chars)) expect(characters.has(name), name).toBe(true);
    for (const board of boards) for (const names of (board.stackChars ?? []).flat()) for (const name of names ?? []) expect(characters.has(name), name).toBe(true);
    for (const link of (example.cmmState?.links as { entries: { char: string; entryId: string }[] }[] | undefined) ?? []) {
      for (const entry of link.entries) {
        const entries = (example.charProfiles?.[entry.char] as { id: string }[] | undefined) ?? [];
        expect(entries.some((e) => e.id === entry.entryId), entry.entryId).toBe(true);
      }
    }
  });

  it("keeps its guide curves between 0 and 1 and its stacks parallel", () => {
    for (const board of boards) {
      for (const g of board.guideCurve ?? []) if (g !== null) expect(g >= 0 && g <= 1).toBe(true);
      (board.slotStacks ?? []).forEach((stack, i) => {
        expect(board.stackTitles?.[i]?.length ?? 0).toBe(stack?.length ?? 0);
        expect(board.stackNotes?.[i]?.length ?? 0).toBe(stack?.length ?? 0);
      });
    }
  });
});

const stacked = (board: Board) => (board.slotStacks ?? []).reduce((n, s) => n + (s?.length ?? 0), 0);
const roman = ["Act I", "Act II", "Act III", "Act IV", "Act V"];
const journeyStages = storyStructures.find((t) => t.name === "Hero's Journey (12 Stages)")!.beats;

describe.each([
  {
    title: "Plotvane Tour", medium: "Books", menu: ["The Glass Key", "Two tracks"],
    boards: [["The Glass Key", 6, 10], ["Felix's Thread", 6, 0]],
    records: { characters: 4, locations: 3, questions: 3, plants: 3, knowledge: 5, groups: 2, zones: 2 },
  },
  {
    title: "1984", medium: "Books", menu: ["1984", "George Orwell"],
    boards: [["Winston Smith — The Last Heretic", 23, 46], ["The Party's Architecture", 9, 18]],
    records: { characters: 5, locations: 8, questions: 9, plants: 12, knowledge: 5, groups: 0, zones: 4 },
  },
  {
    title: "Hamlet", medium: "Theatre", menu: ["Hamlet", "William Shakespeare"],
    boards: [["Hamlet", 20, 66], ["Hamlet: Characters", 8, 0], ["Hamlet: Locations and Themes", 9, 0]],
    records: { characters: 8, locations: 5, questions: 5, plants: 5, knowledge: 5, groups: 2, zones: 5 },
  },
  {
    title: "The Wizard of Oz", medium: "Movies", menu: ["The Wizard of Oz", "L. Frank Baum"],
    boards: [["The Wonderful Wizard of Oz", 24, 48], ["Characters", 12, 0], ["Locations and Themes", 13, 0]],
    records: { characters: 7, locations: 8, questions: 5, plants: 5, knowledge: 5, groups: 2, zones: 5 },
  },
] as const)("the catalogue's $title", ({ title, medium, menu, boards, records }) => {
  const example = storyExamples.find((e) => e.title === title)!;

  it("is the example its title loads", async () => {
    expect(await loadStoryExample(title)).toBe(example);
  });

  it("has its medium, menu entry, boards with their slot and stacked-card counts, and records", () => {
    expect(storyExamples.map((e) => e.title)).toEqual(["Plotvane Tour", "1984", "Hamlet", "The Wizard of Oz"]);
    expect(storyExampleTitles).toEqual(storyExamples.map((e) => e.title));
    expect([example.medium, example.description?.length]).toEqual([medium, expect.any(Number)]);
    expect(Object.values(exampleMenuName(example.title))).toEqual(menu);
    expect(example.planners.map((b) => [b.name, b.slotIds.length, stacked(b)])).toEqual(boards);
    expect({
      characters: Object.keys(example.charProfiles ?? {}).length,
      locations: Object.keys(example.locationProfiles ?? {}).length,
      questions: example.storyQuestions?.length,
      plants: example.plantPayoffs?.length,
      knowledge: example.knowledgeItems?.length,
      groups: ((example.cmmState?.groups as unknown[] | undefined) ?? []).length,
      zones: example.storyDateZones?.length,
    }).toEqual(records);
    expect(example.charRelTree).toBeDefined();
  });
});

describe("the examples' acts, tracks and photos", () => {
  const byTitle = (title: string) => storyExamples.find((e) => e.title === title)!;

  it("names the acts of the play, the novel's journey stages and the groups and places boards", () => {
    const [play, people, places] = byTitle("Hamlet").planners;
    expect(play.actLabels).toEqual(roman);
    expect([people.actLabels?.length, places.actLabels]).toEqual([4, ["Locations", "Themes"]]);
    const [novel, cast, lands] = byTitle("The Wizard of Oz").planners;
    expect(novel.actLabels).toEqual(journeyStages);
    expect((novel.chapterTitles ?? []).filter((t) => t !== null)).toHaveLength(1);
    expect(new Set(novel.slotChapterTags).size).toBe(24);
    expect([cast.actLabels?.length, lands.actLabels]).toEqual([4, ["Locations", "Themes"]]);
    for (const board of byTitle("1984").planners) expect(board.actLabels).toHaveLength(3);
  });

  it("gives the locations of 1984 and Oz the service's placeholder photos, with a slug per place", () => {
    for (const title of ["1984", "The Wizard of Oz"]) {
      const photos = Object.values(byTitle(title).locationProfiles ?? {}).map((p) => p.photo as string);
      for (const photo of photos) expect(photo).toMatch(new RegExp(`^${SERVICE_BASE.replace(/[.]/g, "\\.")}/seed/[a-z0-9-]+/800/400$`));
      expect(new Set(photos).size).toBe(photos.length);
    }
  });

  it("gives Oz seven facts and five backstories", () => {
    const oz = byTitle("The Wizard of Oz");
    expect([Object.keys(oz.charFacts ?? {}).length, Object.keys(oz.charBackstory ?? {}).length]).toEqual([7, 5]);
  });
});

describe("the tour example", () => {
  const tour = storyExamples.find((e) => e.title === "Plotvane Tour")!;

  it("has The Glass Key in three acts and six chapters, and Felix's Thread in two acts", () => {
    const [glassKey, felix] = tour.planners;
    expect(glassKey).toMatchObject({ name: "The Glass Key", actLabels: ["Act I — The Body", "Act II — The City", "Act III — The Truth"] });
    expect(glassKey.slotIds).toHaveLength(6);
    expect((glassKey.slotStacks ?? []).reduce((n, s) => n + (s?.length ?? 0), 0)).toBe(10);
    expect(new Set(glassKey.slotChapterTags).size).toBe(6);
    expect(felix).toMatchObject({ name: "Felix's Thread", actLabels: ["Before the Call", "After the Call"] });
    expect(felix.slotIds).toHaveLength(6);
    expect(Object.keys(tour.charProfiles ?? {})).toHaveLength(4);
    expect(Object.keys(tour.locationProfiles ?? {})).toHaveLength(3);
    expect([tour.storyQuestions?.length, tour.plantPayoffs?.length, tour.knowledgeItems?.length]).toEqual([3, 3, 5]);
  });

  describe("loaded as the open project", () => {
    let h: Harness;
    afterEach(() => h.stop());

    it("is a copy: an edit never reaches the catalogue, and loading again gives the catalogue's content", async () => {
      h = await setUpHarness();
      const before = JSON.stringify(tour);
      await h.commands.loadStoryExample(tour);
      expect(h.session.store.get().planners.map((b) => b.name)).toEqual(["The Glass Key", "Felix's Thread"]);
      h.settle();
      h.editTitle("An edited title");
      expect(JSON.stringify(tour)).toBe(before);
      await h.commands.loadStoryExample(tour);
      await h.commands.guard.discard();
      expect(h.session.store.get().board.slotTitles[0]).toBe(tour.planners[0].titles?.[0]);
      expect(JSON.stringify(tour)).toBe(before);
    });
  });
});

describe("Hamlet loaded as the open project", () => {
  const hamlet = storyExamples.find((e) => e.title === "Hamlet")!;
  const [play] = hamlet.planners;
  let h: Harness;
  afterEach(() => h.stop());

  it("shows its three boards, the first active with acts I to V, and saving it asks for a file name", async () => {
    h = await setUpHarness();
    const before = JSON.stringify(hamlet);
    await h.commands.loadStoryExample(hamlet);
    const state = h.session.store.get();
    expect(state.planners.map((b) => b.name)).toEqual(["Hamlet", "Hamlet: Characters", "Hamlet: Locations and Themes"]);
    expect(state.activeId).toBe(play.id);
    expect(state.board.actLabels).toEqual(roman);

    h.settle();
    h.editTitle("An edited scene");
    h.shell.dialogs.answer(`${documents}/My Hamlet.qlrc`);
    await h.commands.saveProject();
    expect(h.shell.callsTo("plugin:dialog|save")).toHaveLength(1);
    expect(JSON.parse(h.shell.fs.read(`${documents}/My Hamlet.qlrc`)!).planners[0].titles[0]).toBe("An edited scene");
    expect(JSON.stringify(hamlet)).toBe(before);

    await h.commands.loadStoryExample(hamlet);
    expect(h.session.store.get().board.slotTitles[0]).toBe(play.titles?.[0]);
  });

  it("after a remount shows the stacked notes and beat descriptions again, keeping an edited description", async () => {
    h = await setUpHarness();
    await h.commands.loadStoryExample(hamlet);
    h.settle();
    h.session.store.set((s) => ({ board: { ...s.board, beatDescs: s.board.beatDescs.map((d, i) => (i === 1 ? "My own reading of the court" : d)) } }));
    h.m.isFirstPlannerMount();
    await h.flush();
    h = await h.reloadView();
    await h.mount();
    const board = h.session.store.get().board;
    expect(board.beatDescs[0]).toBe(play.beatDescs?.[0]);
    expect(board.beatDescs[1]).toBe("My own reading of the court");
    expect(board.stackNotes[4]).toEqual(play.stackNotes?.[4]);
  });
});
