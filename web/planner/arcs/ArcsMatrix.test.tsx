import { fireEvent, render, screen, within } from "@testing-library/react";
import { ArcsMatrix, type ArcsMatrixProps } from "./ArcsMatrix";
import type { PlantPayoff, StoryQuestion } from "../records/arcRecords";

// Every observed row counts as near the visible list, so each is drawn at once.
class NearObserver {
  constructor(private readonly callback: IntersectionObserverCallback) {}
  observe(target: Element) {
    this.callback([{ isIntersecting: true, target } as IntersectionObserverEntry], this as unknown as IntersectionObserver);
  }
  disconnect() {}
}

beforeEach(() => {
  vi.stubGlobal("IntersectionObserver", NearObserver);
});
afterEach(() => {
  vi.unstubAllGlobals();
});

const plant: PlantPayoff = { id: "p1", name: "The lantern", type: "object", status: "open", notes: "", plantedAt: 1, stackIdx: 0, appearances: [1], payoffAt: null, charNames: ["Ann"] };
const question: StoryQuestion = { id: "q1", text: "Who?", type: "central", status: "answered", notes: "", raisedAt: 0, answeredAt: 2 };

function overview(props: Partial<ArcsMatrixProps> = {}) {
  const calls = { beat: vi.fn(), build: vi.fn(), edit: vi.fn(), close: vi.fn() };
  render(
    <ArcsMatrix
      onClose={calls.close}
      storyQuestions={[question]}
      plantPayoffs={[plant]}
      knowledgeItems={[]}
      slotTitles={["Dawn", "Duel", null]}
      stackTitles={[null, [null], null]}
      cardUidToPos={new Map()}
      allChars={["Ann", "Bo"]}
      onUpdateArcNote={() => {}}
      onOpenBeat={calls.beat}
      onBuildArcStep={calls.build}
      onEditArc={calls.edit}
      activeBoardId="b1"
      planners={[{ id: "b1", name: "Main" }]}
      {...props}
    />,
  );
  return calls;
}
const row = (key: string) => document.querySelector<HTMLElement>(`[data-arc-row="${key}"]`)!;
const cell = (key: string, place: string) => row(key).querySelector<HTMLElement>(`[data-arc-cell="${place}"]`)!;

describe("Arcs overview", () => {
  it("shows a stack card as its slot's card with its position, and opens the beat writer on it", () => {
    const calls = overview();
    expect(cell("pp:p1", "1").textContent).toBe("#02Duel");
    expect(cell("pp:p1", "1.0").textContent).toMatch(/^#02\.1in stackPlantedCard 2/);
    fireEvent.click(within(cell("pp:p1", "1.0")).getByTitle("Open beat writer"));
    fireEvent.click(within(cell("sq:q1", "2")).getByTitle("Open beat writer"));
    expect(calls.beat.mock.calls).toEqual([
      [1, 0],
      [2, null],
    ]);
    expect(within(cell("sq:q1", "2")).getByText("Scene 3")).toBeTruthy();
  });

  it("offers only the missing ends to build, and nothing to build once both are placed", () => {
    const calls = overview();
    const build = row("pp:p1").querySelector<HTMLElement>("[data-build-step]")!;
    expect(within(build).getAllByRole("button").map((b) => b.textContent)).toEqual(["+ Arc Step", "+ Arc Close"]);
    fireEvent.click(within(build).getByText("+ Arc Close"));
    expect(calls.build).toHaveBeenCalledWith("pp", "p1", "end");
    expect(row("sq:q1").querySelector("[data-build-step]")).toBeNull();
    fireEvent.click(within(row("sq:q1")).getByText("Edit arc details"));
    expect(calls.edit).toHaveBeenCalledWith("sq", "q1");
  });

  it("filters by character chip, status and search, and says when nothing matches", () => {
    overview();
    const ann = screen.getByTitle("Filter by Ann");
    fireEvent.click(ann);
    expect(ann.title).toBe("Filtering by Ann");
    expect(row("sq:q1")).toBeNull();
    fireEvent.click(ann);
    fireEvent.click(screen.getByRole("button", { name: "closed" }));
    expect([!!row("sq:q1"), !!row("pp:p1")]).toEqual([true, false]);
    fireEvent.change(screen.getByLabelText("Search arcs"), { target: { value: "lantern" } });
    expect(screen.getByText("No arcs match these filters.")).toBeTruthy();
    fireEvent.click(screen.getByLabelText("Clear search"));
    expect(row("sq:q1")).not.toBeNull();
  });

  it("closes from the Planner button and the ×", () => {
    const calls = overview();
    fireEvent.click(screen.getByText("Planner"));
    fireEvent.click(screen.getByTitle("Close"));
    expect(calls.close).toHaveBeenCalledTimes(2);
  });
});
