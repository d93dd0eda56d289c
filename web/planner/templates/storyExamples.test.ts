import type { Board } from "../model/boardRecord";
import type { StoryExample } from "../projects/boards";
import { setUpHarness, type Harness } from "../projects/testing/projectHarness";
import { storyExamples } from "./storyExamples";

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

  it("gives every board a demo id and every filled slot a note", () => {
    for (const board of boards) {
      expect(board.id.startsWith("demo-")).toBe(true);
      for (const { i } of filled(board)) expect(board.notes?.[i], `${board.name} slot ${i}`).toBeTruthy();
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
