import { act, render } from "@testing-library/react";
import { ArcProvider, buildArcUsageIndex, useArcContext } from "./arcUsage";

const store = (planners: unknown) => JSON.stringify({ planners, activeId: "b1" });

const twoBoards = [
  { id: "b1", name: "Draft", slotIds: [7, null, 7, 3], titles: ["Opening", null, ""], slotStacks: [null, null, null, null] },
  { id: "b2", name: "Rewrite", slotIds: [null, 3], titles: ["Start", "Turn"], slotStacks: [null, [9, null, 7]] },
];

describe("arc usage index", () => {
  it("answers slot placements of a board before its stack placements, board after board", () => {
    const index = buildArcUsageIndex(twoBoards);
    expect(index.get(7)).toEqual([
      { plannerId: "b1", plannerName: "Draft", slotIndex: 0, slotTitle: "Opening" },
      { plannerId: "b1", plannerName: "Draft", slotIndex: 2, slotTitle: "" },
      { plannerId: "b2", plannerName: "Rewrite", slotIndex: 1, slotTitle: "Turn" },
    ]);
    expect(index.get(3)?.map((u) => [u.plannerId, u.slotIndex, u.slotTitle])).toEqual([
      ["b1", 3, null],
      ["b2", 1, "Turn"],
    ]);
    expect(index.get(9)).toHaveLength(1);
  });

  it("lists a board's stack placements after all its slot placements", () => {
    const index = buildArcUsageIndex([{ id: "b", name: "B", slotIds: [null, 5], slotStacks: [[5], null] }]);
    expect(index.get(5)?.map((u) => u.slotIndex)).toEqual([1, 0]);
  });

  it("skips malformed boards and keeps the rest", () => {
    const index = buildArcUsageIndex([null, 7, { id: "b", name: "B", slotIds: "x" }, { id: "c", name: "C", slotIds: [4] }]);
    expect([...index.keys()]).toEqual([4]);
  });
});

describe("ArcProvider", () => {
  let getUsages: (id: number) => unknown[];
  function Probe() {
    getUsages = useArcContext().getUsages;
    return null;
  }

  it.each([
    ["missing", null],
    ["not JSON", "{"],
    ["without a planners list", JSON.stringify({ planners: {} })],
    ["a bare list", "[1,2]"],
  ])("answers no usages when the stored boards are %s", (_name, stored) => {
    if (stored === null) localStorage.removeItem("pv-planners-v1");
    else localStorage.setItem("pv-planners-v1", stored);
    render(
      <ArcProvider>
        <Probe />
      </ArcProvider>,
    );
    expect(getUsages(1)).toEqual([]);
  });

  it("reflects a board save on the next look-up after arc-updated", () => {
    localStorage.setItem("pv-planners-v1", store([{ id: "b", name: "B", slotIds: [1] }]));
    render(
      <ArcProvider>
        <Probe />
      </ArcProvider>,
    );
    expect(getUsages(1)).toHaveLength(1);

    localStorage.setItem("pv-planners-v1", store([{ id: "b", name: "B", slotIds: [1, 1] }]));
    expect(getUsages(1)).toHaveLength(1);
    act(() => {
      window.dispatchEvent(new Event("arc-updated"));
    });
    expect(getUsages(1)).toHaveLength(2);

    localStorage.setItem("pv-planners-v1", store([]));
    act(() => {
      window.dispatchEvent(new StorageEvent("storage", { key: "pv-planners-v1" }));
    });
    expect(getUsages(1)).toEqual([]);
  });

  it("answers no usages outside the provider", () => {
    render(<Probe />);
    expect(getUsages(1)).toEqual([]);
  });
});
