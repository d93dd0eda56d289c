import { fireEvent, render, screen } from "@testing-library/react";
import { storyStructures } from "./storyStructures";
import { TemplateDialog } from "./TemplateDialog";

const threeAct = storyStructures[0];

function open(startSlot: number | null) {
  const calls: string[] = [];
  render(
    <TemplateDialog
      template={threeAct}
      startSlot={startSlot}
      onAppendTrack={(t) => calls.push(`track ${t.name}`)}
      onInsert={(t) => calls.push(`insert ${t.name}`)}
      onNewBoard={(t) => calls.push(`board ${t.name}`)}
      clearStartSlot={() => calls.push("clear")}
      onClose={() => calls.push("close")}
    />,
  );
  return calls;
}

describe("the template dialog", () => {
  it.each([
    [6, "Starts at stack 7 — the stack you last tapped"],
    [null, "Starts at the first empty stack in the active track"],
  ])("names the kind, the beats and where an insert starts (start slot %s)", (slot, start) => {
    open(slot);
    const dialog = screen.getByRole("dialog");
    expect(dialog.textContent).toContain("Story Structure");
    expect(dialog.textContent).toContain("Three-Act Structure12 beats · choose where to add it");
    expect(dialog.textContent).toContain(start);
  });

  it.each([
    ["New track", "track"],
    ["Insert into active track", "insert"],
    ["Or start a new project thread with this template ↗", "board"],
  ])("%s forgets the start slot, closes and runs its operation", (label, op) => {
    const calls = open(3);
    fireEvent.click(screen.getByText(label));
    expect(calls).toEqual(["clear", "close", `${op} Three-Act Structure`]);
  });

  it("closes on a click outside and on its close button, changing nothing", () => {
    const calls = open(null);
    fireEvent.mouseDown(screen.getByRole("dialog").parentElement!);
    fireEvent.click(screen.getByLabelText("Close"));
    expect(calls).toEqual(["close", "close"]);
  });
});
