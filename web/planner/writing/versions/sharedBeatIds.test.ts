import { beatIdUsedElsewhere } from "./sharedBeatIds";

const marked = (id: string) => `<span data-beat-id="${id}" style="display:none"></span><p>Text</p>`;

describe("a beat id carried by another note", () => {
  const board = {
    slotNotes: [marked("a"), marked("b"), null],
    stackNotes: [[marked("a")], [], null],
  };
  it.each([
    ["a primary card whose stacked copy has its id", "a", 0, -1, true],
    ["the stacked copy of it", "a", 0, 0, true],
    ["a beat whose id is its own", "b", 1, -1, false],
    ["an id no note carries", "c", 2, -1, false],
  ])("%s", (_case, id, slot, stack, taken) => {
    expect(beatIdUsedElsewhere(board, id, slot, stack)).toBe(taken);
  });
});
