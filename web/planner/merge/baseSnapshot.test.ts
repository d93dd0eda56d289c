import type { Board } from "../records/boardRecord";
import { hashString36 } from "../records/textFormat";
import { boardFingerprint, makeBaseSnapshot, slotFingerprint } from "./baseSnapshot";
import type { ProjectFile } from "../projects/projectFile";

const photo = { dataUrl: "data:image/png;base64,AA" };

/** Slot 1 of this board has a value in every part of the fingerprint. */
const board = {
  id: "b1",
  name: "Saga",
  slotIds: [null, -1],
  notes: [null, "<p>n</p>"],
  titles: [null, "T"],
  statuses: [null, "draft1"],
  sceneColors: [null, "#fff"],
  scenePurposes: [null, { goal: "g" }],
  sceneChars: [null, ["Ann"]],
  slotLocations: [null, "Quay"],
  slotDateValues: [null, "2024-01-02"],
  slotDates: [null, "Day 2"],
  slotSynopses: [null, "syn"],
  beatDescs: [null, "desc"],
  slotChapterTags: [null, "Ch"],
  slotModes: [null, "research"],
  slotPovChars: [null, "Ann"],
  slotWordCounts: [null, 12],
  slotSwt: [null, { t: 5 }],
  slotActTags: [null, "2"],
  slotPhotos: [null, photo],
  slotCharMotivations: [null, { Ann: [{ type: "what" }] }],
  chapterTitles: ["Track 1", null],
  slotStacks: [null, [-1]],
  stackTitles: [null, ["s"]],
  stackNotes: [null, ["sn"]],
  stackStatuses: [null, [null]],
  stackChars: [null, [["Bo"]]],
  stackColors: [null, ["c"]],
  stackLocations: [null, ["L"]],
  stackPovChars: [null, ["Bo"]],
  stackWordCounts: [null, [3]],
  stackModes: [null, ["writing"]],
  stackActTags: [null, ["1"]],
  stackChapterTags: [null, ["Ch"]],
  stackChapterExclude: [null, [true]],
  stackDateValues: [null, ["2024-01-03"]],
  stackPhotos: [null, [photo, null]],
  actMarkers: [1],
} as unknown as Board;

describe("the collaboration fingerprint", () => {
  it("hashes a slot's 36 parts joined by NUL characters, in their order", () => {
    const parts = [
      "-1", "<p>n</p>", "T", "draft1", "#fff", '{"goal":"g"}', '["Ann"]', "Quay", "2024-01-02", "Day 2", "syn", "desc", "Ch",
      "research", "Ann", "12", '{"t":5}', "2", "1", '{"Ann":[{"type":"what"}]}', "",
      "[-1]", '["s"]', '["sn"]', "[null]", '[["Bo"]]', '["c"]', '["L"]', '["Bo"]', "[3]", '["writing"]', '["1"]', '["Ch"]', "[true]",
      '["2024-01-03"]', '["1","0"]',
    ];
    expect(parts).toHaveLength(36);
    expect(slotFingerprint(board, 1)).toBe(hashString36(parts.join("\u0000")));
    expect(slotFingerprint(board, 1)).toBe("tymmr9");
  });

  it("writes missing parts as empty texts and null JSON", () => {
    const empty = ["", "", "", "", "", "null", "null", "", "", "", "", "", "", "", "", "", "null", "", "0", "null", "Track 1", ...Array(14).fill("null"), "[]"];
    expect(slotFingerprint(board, 0)).toBe(hashString36(empty.join("\u0000")));
  });

  it("gives the snapshot's and a board's keys in their order", () => {
    const file = { planners: [board], storyQuestions: [{ id: "q1", text: "Why?" }], charProfiles: { Ann: [{ id: "e1" }] }, charNotes: { Ann: "x" } } as unknown as ProjectFile;
    const snapshot = makeBaseSnapshot(file);
    expect(Object.keys(snapshot)).toEqual([
      "charKeys", "charEntryIds", "charNoteHashes", "charBioHashes", "charFactIds", "charBackstoryIds", "charColorValues",
      "charPhotoPresent", "extraCharKeys", "locationKeys", "locationEntryIds", "locationNoteHashes", "locationPhotoPresent",
      "extraLocationKeys", "sqIds", "sqHashes", "ppIds", "ppHashes", "cmmGroupIds", "cmmLinkIds", "cmmFocusItemIds",
      "charRelTreeHash", "knowledgeItemIds", "knowledgeItemHashes", "arcSnapshotIds", "customTemplateIds", "beatSnapshotKeys",
      "storyDateZonesHash", "chapterActMapHash", "plannerIds", "planners",
    ]);
    expect(Object.keys(boardFingerprint(board))).toEqual([
      "id", "name", "slotCount", "slotHashes", "actMarkersJson", "actLabelsJson", "plannerNotesHash", "writingStyle",
      "chapterStructureHash", "stickyNoteIds", "targetWordCount", "actZonesHash", "storyMarkersHash",
    ]);
    expect(snapshot).toMatchObject({
      charKeys: ["Ann"],
      charEntryIds: { Ann: ["e1"] },
      charNoteHashes: { Ann: hashString36("x") },
      charBioHashes: { Ann: null },
      sqIds: ["q1"],
      sqHashes: { q1: hashString36('{"id":"q1","text":"Why?"}') },
      storyDateZonesHash: hashString36("[]"),
      chapterActMapHash: hashString36("{}"),
      plannerIds: ["b1"],
    });
    expect(snapshot.planners.b1).toMatchObject({ slotCount: 2, actMarkersJson: "[1]", actLabelsJson: null, plannerNotesHash: "" });
  });
});
