// A merge with everything ticked, after random additions and edits on the
// collaborator's side only, gives the copy wherever it changed and the
// owner's project everywhere else.
import fc from "fast-check";
import type { Board } from "../records/boardRecord";
import type { ProjectRecords } from "../records/projectRecords";
import type { ProjectFile } from "../projects/projectFile";
import { propertyRuns } from "../../test/propertyRuns";
import { applyMergeItems } from "./applyMerge";
import { makeBaseSnapshot } from "./baseSnapshot";
import { computeMergeDiff } from "./mergeDiff";

type Change =
  | { kind: "title"; slot: number; text: string }
  | { kind: "slots"; count: number }
  | { kind: "question"; edit: number | null; text: string }
  | { kind: "entry"; name: "Ann" | "Bo"; text: string }
  | { kind: "colour"; name: "Ann" | "Bo"; colour: string }
  | { kind: "location"; name: string };

const change: fc.Arbitrary<Change> = fc.oneof(
  fc.record({ kind: fc.constant("title" as const), slot: fc.nat(4), text: fc.string({ maxLength: 6 }) }),
  fc.record({ kind: fc.constant("slots" as const), count: fc.integer({ min: 1, max: 3 }) }),
  fc.record({ kind: fc.constant("question" as const), edit: fc.option(fc.nat(1), { nil: null }), text: fc.string({ maxLength: 6 }) }),
  fc.record({ kind: fc.constant("entry" as const), name: fc.constantFrom("Ann" as const, "Bo" as const), text: fc.string({ maxLength: 6 }) }),
  fc.record({ kind: fc.constant("colour" as const), name: fc.constantFrom("Ann" as const, "Bo" as const), colour: fc.constantFrom("#000000", "#ff0000", "#00ff00") }),
  fc.record({ kind: fc.constant("location" as const), name: fc.constantFrom("Quay", "Inn", "Mill") }),
);

function owner(): ProjectFile {
  const titles = ["A", "B", "C", "D", "E"];
  return {
    version: 1,
    planners: [{ id: "b1", name: "Board", slotIds: titles.map(() => -1), titles, notes: titles.map(() => null) } as Board],
    activeId: "b1",
    charProfiles: { Ann: [{ id: "a1", text: "x" }], Bo: [] },
    charColors: { Ann: "#111111", Bo: "#222222" },
    storyQuestions: [{ id: "q0", question: "one" }, { id: "q1", question: "two" }],
    locationProfiles: { Quay: { notes: "", photo: null, entries: [] } },
  } as unknown as ProjectFile;
}

let serial = 0;
function applyChange(p: ProjectFile, c: Change): void {
  const m = p as unknown as Record<string, any>;
  const board = m.planners[0];
  if (c.kind === "title") board.titles[c.slot] = `${board.titles[c.slot]}|${c.text}`;
  else if (c.kind === "slots") for (let k = 0; k < c.count; k++) (board.slotIds.push(-1), board.titles.push(`new ${serial++}`), board.notes.push(null));
  else if (c.kind === "question") {
    if (c.edit === null) m.storyQuestions.push({ id: `q-${serial++}`, question: c.text });
    else m.storyQuestions[c.edit] = { ...m.storyQuestions[c.edit], question: `${m.storyQuestions[c.edit].question}|${c.text}` };
  } else if (c.kind === "entry") m.charProfiles[c.name].push({ id: `e-${serial++}`, text: c.text });
  else if (c.kind === "colour") m.charColors[c.name] = c.colour;
  else if (!m.locationProfiles[c.name]) m.locationProfiles[c.name] = { notes: c.name, photo: null, entries: [] };
}

const recordsOf = (p: ProjectFile) =>
  ({
    charProfiles: p.charProfiles, charNotes: {}, locProfiles: p.locationProfiles, charPhotos: {}, charBios: {}, charFacts: {}, charBackstory: {},
    extraChars: [], extraLocs: [], storyQuestions: p.storyQuestions, plantPayoffs: [], knowledgeItems: [], cmmState: { groups: [], links: [] },
    relTree: {}, charColors: p.charColors, chapterActMap: {}, storyDateZones: [],
  }) as unknown as ProjectRecords;

describe("merging everything the collaborator changed", () => {
  it("gives the copy where it changed and the owner's project elsewhere", () => {
    fc.assert(
      fc.property(fc.array(change, { maxLength: 8 }), (changes) => {
        const mine = owner();
        const copy = structuredClone(mine);
        for (const c of changes) applyChange(copy, c);
        const diff = computeMergeDiff(copy, mine, makeBaseSnapshot(mine));
        const merged = applyMergeItems({ records: recordsOf(mine), boards: mine.planners }, copy, diff);
        expect(merged.boards[0].titles).toEqual(copy.planners[0].titles);
        expect(merged.boards[0].slotIds).toEqual(copy.planners[0].slotIds);
        expect(merged.records.storyQuestions).toEqual(copy.storyQuestions);
        expect(merged.records.charProfiles).toEqual(copy.charProfiles);
        expect(merged.records.charColors).toEqual(copy.charColors);
        expect(merged.records.locProfiles).toEqual(copy.locationProfiles);
        expect(computeMergeDiff(copy, { ...mine, planners: merged.boards, storyQuestions: merged.records.storyQuestions, charProfiles: merged.records.charProfiles, charColors: merged.records.charColors, locationProfiles: merged.records.locProfiles } as ProjectFile, makeBaseSnapshot(mine))).toEqual([]);
      }),
      propertyRuns(200),
    );
  });
});
