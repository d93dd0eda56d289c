import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { PlantPayoffPanel, StoryKnowledgePanel, StoryQuestionsPanel } from "./ArcPanels";
import type { KnowledgeItem, StoryQuestion } from "../records/arcRecords";

const board = { slotTitles: ["Dawn", "Duel", null], stackTitles: [null, ["Aftermath"], null], nonNullMask: [true, true, true] };
const planners = [
  { id: "b1", name: "First" },
  { id: "b2", name: "Second" },
];
const q = (id: string, fields: Partial<StoryQuestion> = {}): StoryQuestion => ({ id, text: id, type: "central", status: "open", notes: "", ...fields });

/** A questions panel whose list lives in a parent, as on the page. */
function Questions({ initial, ...rest }: { initial: StoryQuestion[] } & Partial<Parameters<typeof StoryQuestionsPanel>[0]>) {
  const [list, setList] = useState<readonly StoryQuestion[]>(initial);
  return (
    <>
      <output data-testid="list">{JSON.stringify(list)}</output>
      <StoryQuestionsPanel open questions={list} onChange={setList} onClose={() => {}} allChars={["Ann", "Bo"]} {...board} {...rest} />
    </>
  );
}
const stored = () => JSON.parse(screen.getByTestId("list").textContent!) as StoryQuestion[];

describe("arc panels", () => {
  it("creates a question on the active board, opened, and anchors its start on a stacked card and two middle steps", () => {
    render(<Questions initial={[]} planners={planners} activeId="b1" uidAtPos={(slot, stack) => `u${slot}.${stack}`} />);
    fireEvent.click(screen.getByText("+ Add Story Question Event"));
    const [item] = stored();
    expect(item).toMatchObject({ text: "", type: "central", status: "open", stages: [], plannerIds: ["b1"] });
    expect(item.id).toMatch(/^sq-\d+-[0-9a-z]+$/);

    fireEvent.change(screen.getByLabelText("Raised in"), { target: { value: "1.0" } });
    fireEvent.change(screen.getByLabelText("Developed"), { target: { value: "0" } });
    fireEvent.change(screen.getByLabelText("Developed"), { target: { value: "2" } });
    expect(stored()[0]).toMatchObject({ raisedAt: 1, stackIdx: 0, cardUid: "u1.0", stages: [0, 2], stageCardUids: ["u0.null", "u2.null"] });
    const offered = [...(screen.getByLabelText("Developed") as HTMLSelectElement).options].map((o) => o.value);
    expect(offered).toEqual(["", "1"]);
    expect(screen.queryAllByText("+ scene")).toHaveLength(0);
  });

  it("in the dashboard shows no Boards row and no + scene, and new items carry no boards", () => {
    render(<Questions initial={[]} />);
    fireEvent.click(screen.getByText("+ Add Story Question Event"));
    expect(stored()[0].plannerIds).toBeUndefined();
    expect(screen.queryByText("Boards")).toBeNull();
    expect(screen.getByText("Characters")).toBeTruthy();
  });

  it("cycles a dropped question back to open and shows an unknown status in the open group", () => {
    render(<Questions initial={[q("a", { status: "dropped" }), q("b", { status: "pondering" })]} />);
    expect(within(document.querySelector('[data-status-group="open"]')!).getByText("b")).toBeTruthy();
    fireEvent.click(document.querySelector('[data-status-group="dropped"] > button')!);
    fireEvent.click(within(document.querySelector('[data-arc-item="a"]')!).getByTitle("Cycle: open → answered → dropped"));
    expect(stored()[0].status).toBe("open");
  });

  it("groups character questions by character under By Character", () => {
    render(
      <Questions
        initial={[q("plain"), q("c1", { type: "character", charNames: ["Ann"] }), q("c2", { type: "character" }), q("c3", { type: "character", charNames: ["Bo", "Ann"] })]}
      />,
    );
    const groups = [...document.querySelectorAll("[data-char-group]")].map((g) => [g.getAttribute("data-char-group"), g.querySelectorAll("[data-arc-item]").length]);
    expect(groups).toEqual([
      ["Ann", 2],
      ["Unassigned", 1],
      ["Bo", 1],
    ]);
    expect(screen.getByText("By Character").textContent).toBe("By Character 3");
  });

  it("opens a focused item with the filters reset and says so once", () => {
    const consumed = vi.fn();
    const items = [q("a", { status: "answered" }), q("b")];
    const { rerender } = render(<StoryQuestionsPanel open questions={items} onChange={() => {}} onClose={() => {}} allChars={[]} {...board} />);
    fireEvent.click(document.querySelector('[data-status-filter="open"]')!);
    expect(document.querySelector('[data-arc-item="a"]')).toBeNull();
    rerender(<StoryQuestionsPanel open questions={items} onChange={() => {}} onClose={() => {}} allChars={[]} {...board} focusId="a" onFocusConsumed={consumed} />);
    expect(document.querySelector('[data-arc-editor="a"]')).not.toBeNull();
    expect(consumed).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["questions, empty", () => <StoryQuestionsPanel open questions={[]} onChange={() => {}} onClose={() => {}} allChars={[]} {...board} />, "Track the dramatic questions"],
    ["plants, empty", () => <PlantPayoffPanel plantPayoffs={[]} onChange={() => {}} onClose={() => {}} allChars={[]} {...board} />, "No plants yet. Add one to track foreshadowing."],
    ["knowledge, empty", () => <StoryKnowledgePanel open items={[]} onChange={() => {}} onClose={() => {}} allChars={[]} {...board} />, "Track what is known"],
  ])("shows the empty state of %s", (_label, panel, text) => {
    render(panel());
    expect(screen.getByText(text, { exact: false })).toBeTruthy();
  });

  it("counts open knowledge of the filtered list in the badge, and writes a typed name on blur only", () => {
    const changes: (readonly KnowledgeItem[])[] = [];
    const items: KnowledgeItem[] = [
      { id: "k1", name: "Poison", type: "reveal", status: "open", notes: "" },
      { id: "k2", name: "Ghost", type: "misdirection", status: "open", notes: "" },
    ];
    render(<StoryKnowledgePanel open items={items} onChange={(list) => changes.push(list)} onClose={() => {}} allChars={[]} {...board} />);
    expect(document.querySelector("[data-arc-badge]")!.textContent).toBe("2");
    fireEvent.change(screen.getByLabelText("Type filter"), { target: { value: "reveal" } });
    expect(document.querySelector("[data-arc-badge]")!.textContent).toBe("1");
    fireEvent.click(screen.getByText("Poison"));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Poison in the ear" } });
    expect(changes).toHaveLength(0);
    fireEvent.blur(screen.getByLabelText("Name"));
    expect(changes.at(-1)![0].name).toBe("Poison in the ear");
  });
});
