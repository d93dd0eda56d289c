import { fireEvent, render, screen } from "@testing-library/react";
import type { TechniqueCard } from "../records/cardRecord";
import { KnowledgePath, PlantPayoffPath, StoryQuestionPath } from "./ArcPath";
import type { KnowledgeItem, PlantPayoff, StoryQuestion } from "../records/arcRecords";

const card: TechniqueCard = {
  id: 7,
  name: "Ticking Clock",
  techniqueNumber: "T-7",
  categoryName: "Tension",
  lensColor: null,
  pacingDelta: "Static",
  cognitiveLoad: "High",
  powerSuspense: 3,
  definition: "",
};

const board = {
  slotTitles: ["Dawn", null, "Dusk"],
  slotNotes: [null, null, null],
  slotChars: [["Ann", "Ann", "Bo", "Cy", "Di", "Ed"], null, null],
  slotColors: ["fill:#1e3a8a", null, "accent:#1e3a8a"],
  slotTechs: [card, null, null],
  guideCurve: [0.2, null, 0.8],
  onClose: () => {},
};
const planners = [
  { id: "b1", name: "Main" },
  { id: "b2", name: "Sequel" },
];
const step = (slot: number) => document.querySelector<HTMLElement>(`[data-chain-step="${slot}"]`)!;

describe("chain views", () => {
  it("shows a step's card with its name, category and gauges, up to four characters, and the slot's fill colour", () => {
    const question: StoryQuestion = { id: "q", text: "Who?", type: "central", status: "answered", notes: "", raisedAt: 0, answeredAt: 2, plannerIds: ["b2"] };
    render(<StoryQuestionPath question={question} planners={planners} {...board} />);
    expect(screen.getByText("✓ Answered")).toBeTruthy();
    expect(screen.getByText("2 scenes in chain")).toBeTruthy();
    expect(screen.getByText("Sequel")).toBeTruthy();
    const gauges = [...step(0).querySelectorAll<HTMLElement>("[data-gauge]")].map((g) => [g.dataset.gauge, g.dataset.level]);
    expect(gauges).toEqual([
      ["Pace", "2"],
      ["Cognitive load", "3"],
      ["Power and suspense", "2"],
    ]);
    expect(step(0).textContent).toContain("Ticking Clock Tension");
    expect([...step(0).querySelectorAll<HTMLElement>("[data-step-char]")].map((c) => c.textContent)).toEqual(["Ann", "Bo", "Cy", "Di"]);
    const face = (slot: number) => step(slot).firstElementChild as HTMLElement;
    expect([face(0).style.background, face(0).style.color]).toEqual(["rgb(30, 58, 138)", "rgb(248, 250, 252)"]);
    expect(face(2).style.background).toBe("rgb(255, 255, 255)");
    expect(step(2).querySelector("[data-step-card]")).toBeNull();
    expect(screen.queryByLabelText("Arc note")).toBeNull();
  });

  it.each([
    ["sq", "No scenes associated yet. Link this question in the Story Questions panel.", "◌ Open"],
    ["pp", "No scenes associated yet. Link this item in the Plant & Payoff panel.", "– Dropped"],
    ["kn", "No scenes associated yet. Link this item in the Knowledge panel.", "◌ Open"],
  ])("an empty %s chain says where to link it", (kind, text, pill) => {
    const base = { id: "x", notes: "", status: pill === "– Dropped" ? "dropped" : "open" };
    if (kind === "sq") render(<StoryQuestionPath question={{ ...base, text: "Q", type: "central" } as StoryQuestion} {...board} />);
    if (kind === "pp") render(<PlantPayoffPath question={{ ...base, name: "P", type: "object" } as PlantPayoff} {...board} />);
    if (kind === "kn") render(<KnowledgePath item={{ ...base, name: "K", type: "reveal" } as KnowledgeItem} {...board} />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByText(pill)).toBeTruthy();
    expect(screen.getByText("0 scenes in chain")).toBeTruthy();
  });

  it("shows nothing for a missing item, and sends arc notes under the step's slot", () => {
    const { container } = render(<KnowledgePath item={undefined} {...board} />);
    expect(container.textContent).toBe("");
    expect(document.querySelector("[data-chain-view]")).toBeNull();

    const onUpdateArcNote = vi.fn();
    const item: KnowledgeItem = { id: "k", name: "K", type: "reveal", status: "open", notes: "", raisedAt: 2, arcNotes: { 2: { note: "kept", color: null } } };
    render(<KnowledgePath item={item} onUpdateArcNote={onUpdateArcNote} {...board} />);
    const field = screen.getByLabelText("Arc note") as HTMLTextAreaElement;
    expect(field.value).toBe("kept");
    fireEvent.change(field, { target: { value: "kept, and more" } });
    expect(onUpdateArcNote).toHaveBeenCalledWith(2, { note: "kept, and more", color: null });
  });
});
