// @vitest-environment node
import { encodeTimeCraftNote, parseTimeCraftNote } from "../records/codecs/timeCraftNote";
import { boardRecordFromState, boardStateFromRecord, type BoardState } from "../records/boardSchema";
import { cardCache } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import { resolvePlacedCard } from "../records/placedCards";
import type { PlannerState } from "../store/plannerStore";
import { buildProjectFile, projectFileText } from "../projects/projectFile";
import { checkProjectText } from "../projects/projectFileCheck";
import { moveCard, reorderStack, setStackSwt } from "./stackOperations";
import { after, stateOf } from "./testing/boardFixture";

const technique = (id: number, powerSuspense: number | null): TechniqueCard => ({
  id,
  name: `Card ${id}`,
  techniqueNumber: String(id),
  categoryName: "Tension",
  lensColor: "#334155",
  pacingDelta: "Static",
  cognitiveLoad: "Medium",
  powerSuspense,
  definition: "",
});

const timeCraftNote = encodeTimeCraftNote("Flashback", "2024-05-01", "", "the harbour at dawn");

// Slot 0: primary 71 with stacked 72 and a stacked Time Craft card 73; slot 1: primary 74.
const board = {
  slotIds: [71, 74],
  slotStacks: [[72, -8], null],
  stackTitles: [["second", "memory"], null],
  stackNotes: [[null, timeCraftNote], null],
};

beforeEach(() => {
  for (const card of [technique(71, 2), technique(72, 3), technique(74, null)]) {
    const { uid: _uid, ...record } = { ...card, uid: "" };
    cardCache.set(card.id, record);
  }
});

/** The Tension each card of slot k shows: primary first, then the stack. */
function tensions(b: BoardState, k: number): (number | null | undefined)[] {
  const lookup = (id: number) => cardCache.get(id);
  const shown = (placed: BoardState["slots"][number], swt: unknown) => {
    const card = resolvePlacedCard(placed, lookup, swt as never);
    return card && "powerSuspense" in card ? card.powerSuspense : undefined;
  };
  return [shown(b.slots[k], b.slotSwt[k]), ...(b.stackSlots[k] ?? []).map((placed, j) => shown(placed, b.stackSwt[k]?.[j]))];
}

/** A stacked card's Tension edited to 5 the way a card view reports it: the whole changed card. */
function withEditedTension(state: PlannerState): PlannerState {
  return after(state, setStackSwt(state, 0, 0, { ...technique(72, 3), powerSuspense: 5 }));
}

const reloaded = (state: PlannerState) => {
  const stored = JSON.parse(JSON.stringify(boardRecordFromState(state.planners[0], state.board)));
  return boardStateFromRecord(stored);
};

function savedAndOpened(state: PlannerState): BoardState {
  const file = buildProjectFile({
    state: { ...state, planners: [boardRecordFromState(state.planners[0], state.board)] },
    writing: { record: null, tracking: false },
    document: { collaborator: null, baseSnapshot: null },
    snapshots: [],
    customTemplates: [],
    beatSnapshots: {},
  });
  const check = checkProjectText(projectFileText(file));
  if (!check?.ok) throw new Error("the saved file did not open");
  return boardStateFromRecord(check.file.boards[0]);
}

describe("a stacked card's Speed, Weight and Tension", () => {
  it("are kept as that card's override and never change the shared cached card", () => {
    const state = withEditedTension(stateOf(board));
    expect(tensions(state.board, 0)).toEqual([2, 5, undefined]);
    expect(state.board.stackSwt[0]).toEqual([{ s: "Static", w: "Medium", t: 5 }, null]);
    expect(cardCache.get(72)?.powerSuspense).toBe(3);
  });

  it("read as no override from a board stored before the field existed", () => {
    const state = stateOf(board);
    expect(state.board.stackSwt.every((cell) => cell === null)).toBe(true);
    expect(tensions(state.board, 0)).toEqual([2, 3, undefined]);
  });

  it.each([
    ["a Tension outside 1 to 5", { t: 9 }, { t: null }],
    ["an unknown Speed", { s: "Sideways", t: 4 }, { s: null, t: 4 }],
    ["something that is no override", "loud", null],
  ])("read %s from a stored board as no value", (_, stored, read) => {
    const state = stateOf({ ...board, stackSwt: [[stored as never, null], null] });
    expect(state.board.stackSwt[0]?.[0]).toEqual(read);
  });

  it.each([
    ["a reload", (s: PlannerState) => reloaded(s)],
    ["a project file saved and opened", (s: PlannerState) => savedAndOpened(s)],
  ])("survive %s, and so do a stacked Time Craft card's dates", (_, roundTrip) => {
    const back = roundTrip(withEditedTension(stateOf(board)));
    expect(tensions(back, 0)).toEqual([2, 5, undefined]);
    expect(parseTimeCraftNote(back.stackNotes[0]?.[1])).toEqual({
      subType: "Flashback",
      dateFrom: "2024-05-01",
      dateTo: "",
      notes: "the harbour at dawn",
    });
  });

  it.each([
    ["a reload", (s: PlannerState) => reloaded(s)],
    ["a project file saved and opened", (s: PlannerState) => savedAndOpened(s)],
  ])("travel with their card through a reorder, and keep it after %s", (_, roundTrip) => {
    // [primary 71, 72 (Tension 5), Time Craft] with 72 moved to the front.
    const state = withEditedTension(stateOf(board));
    const reordered = after(state, reorderStack(state, 0, 1, 0));
    expect(reordered.board.slots[0]?.id).toBe(72);
    expect(tensions(reordered.board, 0)).toEqual([5, 2, undefined]);
    const back = roundTrip(reordered);
    expect(tensions(back, 0)).toEqual([5, 2, undefined]);
    expect(parseTimeCraftNote(back.stackNotes[0]?.[1]).dateFrom).toBe("2024-05-01");
  });

  it("go along when a whole slot moves under another, leaving nothing on the emptied slot", () => {
    const primaryEdited = { ...stateOf(board), board: { ...stateOf(board).board, slotSwt: [{ t: 1 }, null] } };
    const state = withEditedTension(primaryEdited as PlannerState);
    const next = after(state, moveCard(state, 0, undefined, 1));
    expect(next.board.slotSwt[0]).toBeNull();
    expect(tensions(next.board, 1)).toEqual([null, 1, 5, undefined]);
  });
});
