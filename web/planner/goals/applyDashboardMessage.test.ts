// @vitest-environment node
import { describe, expect, it } from "vitest";
import { stateOf } from "../board/testing/boardFixture";
import type { PlannerState } from "../store/plannerStore";
import { applyDashboardMessage } from "./applyDashboardMessage";

const ns = "proj-a";
const board = "b1";

/** Three slots, the second with a stack of four cards and no word targets yet. */
const fixture = () =>
  stateOf(
    { id: board, slotIds: [-1, -1, -1], slotStacks: [null, [-1, -1, -1, -1], null] },
    {
      charColors: { Ann: "#111111" },
      charNotes: {},
      charProfiles: {},
      locProfiles: {},
      extraChars: ["Ann"],
      extraLocs: [],
      storyQuestions: [{ id: "sq-1", text: "Who?" }],
    },
    { projectKey: ns, loaded: true, startScreen: false },
  );

const question = { id: "sq-2", text: "Why?" };

describe("applying a dashboard message", () => {
  it.each([
    ["char-color", { name: "Ann", color: "#ff0000" }, (s: PlannerState) => s.records.charColors, { Ann: "#ff0000" }],
    ["char-profile", { name: "Ann", entries: [{ id: "e1" }] }, (s: PlannerState) => s.records.charProfiles, { Ann: [{ id: "e1" }] }],
    ["char-notes", { name: "Ann", notes: "Brave." }, (s: PlannerState) => s.records.charNotes, { Ann: "Brave." }],
    ["char-add", { name: "Ben" }, (s: PlannerState) => s.records.extraChars, ["Ann", "Ben"]],
    ["loc-profile", { name: "Harbour", profile: { bio: "Wet" } }, (s: PlannerState) => s.records.locProfiles, { Harbour: { bio: "Wet" } }],
    ["loc-add", { name: "Harbour" }, (s: PlannerState) => s.records.extraLocs, ["Harbour"]],
    ["sq-update", { payload: [question] }, (s: PlannerState) => s.records.storyQuestions, [question]],
    ["pp-update", { payload: [{ id: "pp-1" }] }, (s: PlannerState) => s.records.plantPayoffs, [{ id: "pp-1" }]],
    ["kn-update", { payload: [{ id: "kn-1" }] }, (s: PlannerState) => s.records.knowledgeItems, [{ id: "kn-1" }]],
    ["wc-slot", { board, index: 2, value: 1500 }, (s: PlannerState) => s.board.slotWordCounts.slice(0, 4), [null, null, 1500, null]],
    ["wc-stack", { board, slotIndex: 1, stackIndex: 3, value: 400 }, (s: PlannerState) => s.board.stackWordCounts[1], [null, null, null, 400]],
    ["wc-target", { board, value: 90000 }, (s: PlannerState) => s.board.targetWordCount, 90000],
  ] as const)("applies %s", (type, fields, read, expected) => {
    const next = applyDashboardMessage(fixture(), { type, ns, ...fields });
    expect(read(next)).toEqual(expected);
  });

  it.each([
    ["request-state", { type: "request-state" }],
    ["state", { type: "state", ns, boardId: board, targetWordCount: 5 }],
    ["an unknown type", { type: "wc-everything", ns, board, value: 5 }],
    ["no type", { ns, value: 5 }],
    ["another project", { type: "char-color", ns: "proj-b", name: "Ann", color: "#000000" }],
    ["no project", { type: "sq-update", payload: [] }],
    ["another board of the project", { type: "wc-slot", ns, board: "b2", index: 0, value: 100 }],
    ["a word count without a board", { type: "wc-target", ns, value: 100 }],
    ["a slot past the board", { type: "wc-slot", ns, board, index: 500, value: 100 }],
    ["a fractional slot", { type: "wc-slot", ns, board, index: 0.5, value: 100 }],
    ["a stacked card past the stack", { type: "wc-stack", ns, board, slotIndex: 1, stackIndex: 4, value: 100 }],
    ["a stack position on a slot without a stack", { type: "wc-stack", ns, board, slotIndex: 0, stackIndex: 0, value: 100 }],
    ["a negative target", { type: "wc-target", ns, board, value: -100 }],
    ["a target that is text", { type: "wc-target", ns, board, value: "9000" }],
    ["a list that is not records", { type: "kn-update", ns, payload: ["x"] }],
    ["a blank name", { type: "char-add", ns, name: "  " }],
    ["a character already there", { type: "char-add", ns, name: "Ann" }],
  ])("changes nothing for %s", (_, message) => {
    const state = fixture();
    expect(applyDashboardMessage(state, message)).toBe(state);
  });

  it("changes nothing while no project is open", () => {
    const state = { ...fixture(), projectKey: null, startScreen: true };
    expect(applyDashboardMessage(state, { type: "wc-target", ns, board, value: 100 })).toBe(state);
  });

  it("keeps the targets of the other stacked cards and clears one with null", () => {
    let state = applyDashboardMessage(fixture(), { type: "wc-stack", ns, board, slotIndex: 1, stackIndex: 0, value: 250 });
    state = applyDashboardMessage(state, { type: "wc-stack", ns, board, slotIndex: 1, stackIndex: 2, value: 300 });
    state = applyDashboardMessage(state, { type: "wc-stack", ns, board, slotIndex: 1, stackIndex: 0, value: null });
    expect(state.board.stackWordCounts[1]).toEqual([null, null, 300, null]);
  });
});
