import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { SceneCard } from "./SceneCard";
import { colorPopupPosition } from "./scene/popupPlacement";
import { placed, sceneProps } from "./testing/cardFixtures";
import type { SceneCardProps } from "./scene/sceneCardProps";

describe("empty shell", () => {
  it("sends its title at every keystroke and removes itself", async () => {
    const user = userEvent.setup();
    const calls: unknown[] = [];
    render(
      <SceneCard
        {...sceneProps({ slot: null, index: 2, beatDesc: "The hero refuses the call.", isTemplateStart: true })}
        onTitleChange={(t) => calls.push(t)}
        onDeleteShell={() => calls.push("deleted")}
      />,
    );
    expect(screen.getByText("03")).toBeTruthy();
    expect(screen.getByText("▸ start")).toBeTruthy();
    expect(screen.getByText("The hero refuses the call.")).toBeTruthy();
    await user.type(screen.getByLabelText("Beat title"), "No");
    await user.click(screen.getByTitle("Remove this beat"));
    expect(calls).toEqual(["N", "No", "deleted"]);
  });

  it("shows only the drop hint while something is dragged over it", () => {
    render(<SceneCard {...sceneProps({ slot: null, isOver: true })} />);
    expect(document.querySelector("[data-scene-card]")!.textContent).toBe("Drop here");
  });
});

describe("chapter ribbon", () => {
  it("runs across a tagged card in the label's colour and opens the chapter list", async () => {
    const user = userEvent.setup();
    render(<SceneCard {...sceneProps({ chapterTag: "Dawn", colorLabel: "accent:#22c55e", allChapterNames: ["Dawn"] })} />);
    const ribbon = screen.getByTitle("Chapter: Dawn — click to change");
    expect(ribbon.getAttribute("style")).toContain("background: rgb(34, 197, 94)");
    await user.click(ribbon);
    expect(document.querySelector("[data-chapter-popup]")!.textContent).toContain("current");
  });

  it("is not drawn on a Chapter Header card, whose body edits the title", () => {
    render(<SceneCard {...sceneProps({ slot: placed(-2), chapterTag: "Dawn" })} />);
    expect(document.querySelector("[data-chapter-ribbon]")).toBeNull();
    expect(screen.getByPlaceholderText("Chapter name…")).toBeTruthy();
    expect(screen.queryByTitle("Set stage")).toBeNull();
  });
});

describe("Time Craft card", () => {
  function TimeCraft({ initial }: { initial: string }) {
    const [note, setNote] = useState(initial);
    return <SceneCard {...sceneProps({ slot: placed(-8), note, onNoteChange: setNote })} />;
  }

  it("asks for a type first, then for the dates that type uses", async () => {
    const user = userEvent.setup();
    render(<TimeCraft initial="" />);
    await user.click(screen.getByText("Timeframe"));
    expect(screen.getByText("From")).toBeTruthy();
    expect(screen.getByText("Until")).toBeTruthy();
    await user.click(screen.getByText("change"));
    await user.click(screen.getByText("Flashback"));
    expect(screen.getByText("Date / Time")).toBeTruthy();
    expect(screen.queryByText("Until")).toBeNull();
  });

  it("shows its dates large, and a new type clears them but keeps the notes", async () => {
    const user = userEvent.setup();
    render(<TimeCraft initial={"Flashback\u001f2024-03-21\u001f\u001fthe fire"} />);
    expect(document.querySelector("[data-time-craft-dates]")!.textContent).toBe("THURSDAY21ST MAR2024");
    expect(document.querySelector("[data-time-craft-chevrons]")).toBeTruthy();
    await user.click(screen.getByText("change"));
    await user.click(screen.getByText("Time Jump"));
    expect(document.querySelector("[data-time-craft-dates]")).toBeNull();
    expect((screen.getByLabelText("Time Craft notes") as HTMLTextAreaElement).value).toBe("the fire");
  });
});

describe("header and strip controls", () => {
  const calls: unknown[] = [];
  const props: Partial<SceneCardProps> = {
    stackCount: 2,
    otherPlanners: [{ id: "b2", name: "Second board" }],
    onMoveToBoard: (id) => calls.push(["move", id]),
    onOpenStack: () => calls.push("stack"),
    onInlineExpand: (expanded) => calls.push(["expand", expanded]),
    onDuplicate: () => calls.push("duplicate"),
  };
  beforeEach(() => (calls.length = 0));

  it("moves the card to another board, duplicates it and opens its stack", async () => {
    const user = userEvent.setup();
    render(<SceneCard {...sceneProps(props)} />);
    await user.click(screen.getByTitle("Move to board"));
    expect(screen.getByText("Card and stacks land in Orphan Scenes on the chosen board.")).toBeTruthy();
    await user.click(screen.getByText("Second board"));
    await user.click(screen.getByTitle("Duplicate stack"));
    await user.click(screen.getByTitle("Open stack popup"));
    await user.click(screen.getByTitle("Expand inline in track"));
    expect(calls).toEqual([["move", "b2"], "duplicate", "stack", ["expand", true]]);
  });

  it("offers no move without other boards and no inline expansion in the Orphan Scenes lane", () => {
    render(<SceneCard {...sceneProps({ ...props, otherPlanners: [], isOrphanLane: true, compact: true })} />);
    expect(screen.queryByTitle("Move to board")).toBeNull();
    expect(screen.queryByTitle("Expand inline in track")).toBeNull();
    expect(screen.getByTitle("Open stack popup")).toBeTruthy();
  });

  it("chooses and removes a colour label", async () => {
    const user = userEvent.setup();
    const labels: (string | null)[] = [];
    render(<SceneCard {...sceneProps({ colorLabel: "fill:#dc2626", onColorChange: (l) => labels.push(l) })} />);
    await user.click(screen.getByTitle("Set colour label"));
    expect(screen.getAllByLabelText("fill #dc2626")[0].className).toContain("ring-2");
    await user.click(screen.getAllByLabelText("accent #fce7f3")[0]);
    await user.click(screen.getByTitle("Set colour label"));
    await user.click(screen.getByText("Remove colour"));
    expect(labels).toEqual(["accent:#fce7f3", null]);
  });

  it.each([
    ["below the dot when it fits", { top: 100, bottom: 110, left: 500, right: 510 }, { left: 379, top: 116 }],
    ["above it near the bottom", { top: 700, bottom: 710, left: 500, right: 510 }, { left: 379, top: 274 }],
    ["above it, ending by the dot, when drawn shorter", { top: 700, bottom: 710, left: 500, right: 510 }, { left: 379, top: 434 }, 260],
    ["inside the left edge", { top: 100, bottom: 110, left: 2, right: 12 }, { left: 8, top: 116 }],
    ["below the dot as drawn when the full height fits on neither side", { top: 300, bottom: 310, left: 2, right: 12 }, { left: 8, top: 316 }, 260, 700],
    ["above the dot as drawn when only there it fits", { top: 420, bottom: 430, left: 2, right: 12 }, { left: 8, top: 154 }, 260, 600],
  ])("places the colour popup %s", (_label, dot, expected, drawn?: number, height = 800) => {
    expect(colorPopupPosition(dot, { width: 1280, height }, 252, 420, drawn)).toEqual(expected);
  });
});

describe("arc popup buttons", () => {
  it("open one popup at a time, and a second press closes it", async () => {
    const user = userEvent.setup();
    render(<SceneCard {...sceneProps()} />);
    const question = screen.getByTitle("Story questions");
    const plant = screen.getByText("+ Plant");
    await user.click(question);
    expect([question.getAttribute("aria-expanded"), plant.getAttribute("aria-expanded")]).toEqual(["true", "false"]);
    await user.click(plant);
    expect([question.getAttribute("aria-expanded"), plant.getAttribute("aria-expanded")]).toEqual(["false", "true"]);
    await user.click(plant);
    expect(plant.getAttribute("aria-expanded")).toBe("false");
  });

  it("marks the motivations editor open only when the purpose can be edited", () => {
    const view = render(<SceneCard {...sceneProps({ motivationsOpen: true })} />);
    expect(document.querySelector("[data-motivations-open]")).toBeNull();
    view.rerender(<SceneCard {...sceneProps({ motivationsOpen: true, onPurposeChange: () => {} })} />);
    expect(document.querySelector("[data-motivations-open]")).toBeTruthy();
  });
});

describe("drags", () => {
  it("delivers typed edits before the card is dragged away, then tells the page", () => {
    vi.useFakeTimers();
    const calls: string[] = [];
    render(<SceneCard {...sceneProps({ onTitleChange: (t) => calls.push(`title ${t}`), onDragStart: () => calls.push("drag") })} />);
    fireEvent.change(screen.getByLabelText("Title"), { target: { value: "Before the move" } });
    fireEvent.dragStart(document.querySelector("[data-scene-card]")!);
    expect(calls).toEqual(["title Before the move", "drag"]);
    vi.useRealTimers();
  });
});
