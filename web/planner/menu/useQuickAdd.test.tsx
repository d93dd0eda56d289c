import { fireEvent, render, screen } from "@testing-library/react";
import { useEffect } from "react";
import { stateOf } from "../board/testing/boardFixture";
import type { QuickAddKind } from "../commands/plannerActions";
import { createPlannerStore, type PlannerStoreHandle } from "../store/plannerStore";
import { createSidePanels, type SidePanels } from "../panels/sidePanels";
import { useQuickAdd } from "./useQuickAdd";

function Host({ store, panels, kind }: { store: PlannerStoreHandle; panels: SidePanels; kind: QuickAddKind }) {
  const quickAdd = useQuickAdd(store, panels);
  useEffect(() => quickAdd.open(kind, ""), []);
  return <>{quickAdd.element}</>;
}

function setUp(kind: QuickAddKind) {
  const store = createPlannerStore(stateOf({ slotIds: [null] }));
  const panels = createSidePanels();
  render(<Host store={store} panels={panels} kind={kind} />);
  return { store, panels };
}

const type = (placeholder: string, text: string) => fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value: text } });

describe("the quick-add dialog", () => {
  it.each([
    ["character", "New Character", "Name"],
    ["location", "New Location", "Name"],
    ["pp", "New Plant & Payoff", "Name"],
    ["sq", "New Story Question", "Question text"],
    ["kn", "New Story Knowledge", "Name"],
  ] as const)("for %s is titled %s with the field %s", (kind, title, placeholder) => {
    setUp(kind);
    expect(screen.getByRole("dialog", { name: title })).toBeTruthy();
    expect(screen.getByPlaceholderText(placeholder)).toBeTruthy();
  });

  it.each([
    ["Escape", () => fireEvent.keyDown(screen.getByPlaceholderText("Name"), { key: "Escape" })],
    ["a click outside", () => fireEvent.mouseDown(screen.getByTestId("quick-add-backdrop"))],
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
  ])("closes on %s without adding", (_, close) => {
    const { store, panels } = setUp("character");
    type("Name", "Mara");
    close();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(store.get().records.extraChars).toEqual([]);
    expect(panels.openSidePanels()).toEqual([]);
  });

  it("adds on Enter, stores the trimmed name and opens the character panel part way", () => {
    const { store, panels } = setUp("character");
    type("Name", " Mara ");
    fireEvent.keyDown(screen.getByPlaceholderText("Name"), { key: "Enter" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(store.get().records.extraChars).toEqual(["Mara"]);
    expect(panels.openSidePanels()).toEqual(["char"]);
    expect(panels.get().char).toBe("partial");
  });

  it("stays open and adds nothing for a name of spaces", () => {
    const { store } = setUp("sq");
    type("Question text", "   ");
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(screen.getByRole("dialog", { name: "New Story Question" })).toBeTruthy();
    expect(store.get().records.storyQuestions).toEqual([]);
  });
});
