import type { Board } from "../records/boardRecord";
import type { ProjectRecords } from "../records/projectRecords";
import type { ProjectFile } from "../projects/projectFile";
import { applyMergeItems } from "./applyMerge";
import { makeBaseSnapshot } from "./baseSnapshot";
import { computeMergeDiff, mergeItemDescription } from "./mergeDiff";

/** A small project: one board of six titled scenes, Ann with one motivation entry, one story question. */
function project(): ProjectFile {
  const titles = ["S1", "S2", "S3", "S4", "S5", "S6"];
  return {
    version: 1,
    planners: [{ id: "b1", name: "Board", slotIds: titles.map(() => -1), titles, notes: titles.map(() => null), actMarkers: [2, 4] } as Board],
    activeId: "b1",
    charProfiles: { Ann: [{ id: "m1", type: "what", text: "home" }] },
    charColors: { Ann: "#111111" },
    storyQuestions: [{ id: "q1", question: "Will she go?" }],
  } as unknown as ProjectFile;
}

type Edit = (p: ProjectFile) => void;
const board = (p: ProjectFile) => p.planners[0] as { -readonly [K in keyof Board]: Board[K] } & { titles: (string | null)[]; slotIds: number[]; notes: (string | null)[] };
const retitle = (i: number, title: string): Edit => (p) => void (board(p).titles[i] = title);
const insertAt0: Edit = (p) => {
  const b = board(p);
  b.slotIds.unshift(-1);
  b.titles.unshift("New first");
  b.notes.unshift(null);
};
const addSlots = (n: number): Edit => (p) => {
  for (let k = 0; k < n; k++) {
    const b = board(p);
    b.slotIds.push(-1);
    b.titles.push(`Added ${k + 1}`);
    b.notes.push(`<p>added ${k + 1}</p>`);
  }
};
const noEdit: Edit = () => {};
/** Every per-slot list of the board made longer by empty entries, track titles too, as a program that pads them writes it. */
const padLists = (n: number): Edit => (p) => {
  const b = board(p) as unknown as Record<string, unknown[]>;
  b.chapterTitles = b.slotIds.map(() => null);
  for (const field of ["slotIds", "titles", "notes", "chapterTitles"]) b[field].push(...Array.from({ length: n }, () => null));
};
const deleteQuestion: Edit = (p) => void ((p as unknown as { storyQuestions: unknown[] }).storyQuestions = []);
const addEntries = (n: number): Edit => (p) => {
  const ann = (p.charProfiles as Record<string, unknown[]>).Ann;
  for (let k = 0; k < n; k++) ann.push({ id: `new-${k}`, type: "need", text: `entry ${k}` });
};
const addQuestions = (n: number): Edit => (p) => {
  for (let k = 0; k < n; k++) (p.storyQuestions as unknown[]).push({ id: `q-new-${k}`, question: `Question ${k}` });
};

/** The base, the owner's project after their edit and the collaborator's copy after theirs, and the diff. */
function threeWay(owner: Edit, collaborator: Edit) {
  const base = project();
  const mine = structuredClone(base);
  const copy = structuredClone(base);
  owner(mine);
  collaborator(copy);
  return { mine, copy, diff: computeMergeDiff(copy, mine, makeBaseSnapshot(base)) };
}

const summary = (diff: ReturnType<typeof computeMergeDiff>) =>
  diff.map((i) => ({ kind: i.kind, label: i.label, affected: i.affected, bothSides: i.bothSides }));

describe("the merge diff against the copy's base", () => {
  it.each([
    ["nothing on either side", noEdit, noEdit, []],
    ["the owner edits scene 2, the collaborator scene 5", retitle(1, "mine"), retitle(4, "theirs"), [{ kind: "slot-changed", label: '"Board": 1 scene edited', affected: ["4"], bothSides: [] }]],
    ["both edit scene 3", retitle(2, "mine"), retitle(2, "theirs"), [{ kind: "slot-changed", label: '"Board": 1 scene edited', affected: ["2"], bothSides: ["2"] }]],
    ["the owner inserts a slot at 0, the collaborator edits scene 5", insertAt0, retitle(4, "theirs"), [{ kind: "slot-changed", label: '"Board": 1 scene edited', affected: ["4"], bothSides: ["4"] }]],
    ["the collaborator adds two slots at the end", noEdit, addSlots(2), [{ kind: "slot-added", label: '"Board": 2 scenes added', affected: ["6", "7"], bothSides: undefined }]],
    ["the collaborator's lists are only longer, by empty entries", noEdit, padLists(4), []],
    ["the owner deletes a question", deleteQuestion, noEdit, []],
    ["the collaborator adds two motivation entries", noEdit, addEntries(2), [{ kind: "char-entries", label: "Ann: 2 new motivation entries", affected: ["new-0", "new-1"], bothSides: undefined }]],
  ])("%s", (_name, owner, collaborator, expected) => {
    expect(summary(threeWay(owner, collaborator).diff)).toEqual(expected);
  });

  it("describes the added scenes by their numbers", () => {
    const [item] = threeWay(noEdit, addSlots(2)).diff;
    expect(mergeItemDescription(item)).toBe("2 new scenes go after the last scene of this board — nothing of yours changes. Scenes: 7, 8");
  });

  it("marks a scene both changed in its description", () => {
    const [item] = threeWay(retitle(2, "mine"), retitle(2, "theirs")).diff;
    expect(mergeItemDescription(item)).toBe("1 scene patched — everything else in this board stays unchanged. Scene: 3 Changed on both sides: Scene 3.");
  });

  it("shows a new colour as the description, and marks a colour both changed", () => {
    const recolour = (colour: string): Edit => (p) => void ((p.charColors as Record<string, string>).Ann = colour);
    const [theirs] = threeWay(noEdit, recolour("#ff0000")).diff;
    expect(theirs).toMatchObject({ kind: "char-color", label: "Ann: color changed", detail: "#ff0000" });
    expect(mergeItemDescription(theirs)).toBe("#ff0000");
    const [both] = threeWay(recolour("#00ff00"), recolour("#ff0000")).diff;
    expect(mergeItemDescription(both)).toBe("#ff0000 Changed on both sides.");
  });

  it("without a base lists every difference from the owner's project", () => {
    const base = project();
    const mine = structuredClone(base);
    retitle(1, "mine")(mine);
    expect(summary(computeMergeDiff(base, mine, null))).toEqual([{ kind: "slot-changed", label: '"Board": 1 scene edited', affected: ["1"], bothSides: [] }]);
  });
});

const records = (p: ProjectFile) =>
  ({
    charProfiles: p.charProfiles ?? {}, charNotes: {}, locProfiles: {}, charPhotos: {}, charBios: {}, charFacts: {}, charBackstory: {},
    extraChars: [], extraLocs: [], charOrder: { mode: "auto", zones: { main: [], secondary: [], extras: [] } }, charPillOrder: [],
    storyQuestions: p.storyQuestions ?? [], plantPayoffs: [], knowledgeItems: [], cmmState: { groups: [], links: [] }, relTree: {},
    charColors: p.charColors ?? {}, chapterActMap: {}, storyDateZones: [],
  }) as unknown as ProjectRecords;

describe("applying ticked items", () => {
  it("adds only the ticked one of three new questions", () => {
    const { mine, copy, diff } = threeWay(noEdit, addQuestions(3));
    expect(diff.map((i) => i.kind)).toEqual(["sq-new", "sq-new", "sq-new"]);
    const result = applyMergeItems({ records: records(mine), boards: mine.planners }, copy, [diff[1]]);
    expect(result.records.storyQuestions.map((q) => q.id)).toEqual(["q1", "q-new-1"]);
  });

  it("appends the slots added past the owner's end, with their fields", () => {
    const { mine, copy, diff } = threeWay(noEdit, addSlots(2));
    const result = applyMergeItems({ records: records(mine), boards: mine.planners }, copy, diff);
    expect(result.boards[0].titles).toEqual(["S1", "S2", "S3", "S4", "S5", "S6", "Added 1", "Added 2"]);
    expect(result.boards[0].notes?.slice(6)).toEqual(["<p>added 1</p>", "<p>added 2</p>"]);
    expect(result.boards[0].slotIds).toHaveLength(8);
    expect(result.boardsChanged).toEqual(["b1"]);
  });

  it("takes a scene's photo from the copy only as image data", () => {
    const base = project();
    const copy = structuredClone(base);
    const b = copy.planners[0] as unknown as Record<string, unknown>;
    b.slotPhotos = [{ dataUrl: "data:image/png;base64,AA" }, { dataUrl: "https://example.com/track.png" }];
    b.slotStacks = [[-1], null];
    b.stackPhotos = [[{ dataUrl: "javascript:alert(1)" }], null];
    const diff = computeMergeDiff(copy, base, makeBaseSnapshot(base));
    const result = applyMergeItems({ records: records(base), boards: base.planners }, copy, diff);
    expect(result.boards[0].slotPhotos?.slice(0, 2)).toEqual([{ dataUrl: "data:image/png;base64,AA" }, null]);
    expect(result.boards[0].stackPhotos?.[0]).toEqual([null]);
  });

  it("patches the character named in the item, colon and all", () => {
    const base = project();
    (base.charProfiles as Record<string, unknown>)["Dr: Who"] = [];
    (base.charColors as Record<string, string>)["Dr: Who"] = "#000000";
    const copy = structuredClone(base);
    (copy.charColors as Record<string, string>)["Dr: Who"] = "#abcdef";
    const diff = computeMergeDiff(copy, base, makeBaseSnapshot(base));
    expect(diff.map((i) => i.label)).toEqual(["Dr: Who: color changed"]);
    const result = applyMergeItems({ records: records(base), boards: base.planners }, copy, diff);
    expect(result.records.charColors).toEqual({ Ann: "#111111", "Dr: Who": "#abcdef" });
  });

  it("patches the board with the item's id when two boards share a name", () => {
    const base = project();
    base.planners.push({ ...structuredClone(base.planners[0]), id: "b2" });
    const copy = structuredClone(base);
    (copy.planners[1].titles as string[])[0] = "Second board's edit";
    const diff = computeMergeDiff(copy, base, makeBaseSnapshot(base));
    expect(diff).toHaveLength(1);
    const result = applyMergeItems({ records: records(base), boards: base.planners }, copy, diff);
    expect(result.boards.map((b) => b.titles?.[0])).toEqual(["S1", "Second board's edit"]);
  });

  it("adds a new character only through its own item, and takes a photo only as image data", () => {
    const base = project();
    const copy = structuredClone(base);
    (copy as unknown as { extraChars: string[] }).extraChars = ["Bo"];
    (copy.charProfiles as Record<string, unknown>).Cy = [];
    (copy as { charPhotos: Record<string, string> }).charPhotos = { Cy: "javascript:alert(1)" };
    const diff = computeMergeDiff(copy, base, makeBaseSnapshot(base));
    expect(diff.map((i) => i.label)).toEqual(["New character: Cy", "New character: Bo"]);
    const result = applyMergeItems({ records: records(base), boards: base.planners }, copy, [diff[0]]);
    expect(Object.keys(result.records.charProfiles)).toEqual(["Ann", "Cy"]);
    expect(result.records.extraChars).toEqual([]);
    expect(result.records.charPhotos).toEqual({});
  });
});
