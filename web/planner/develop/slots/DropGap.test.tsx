import { fireEvent, render } from "@testing-library/react";
import { DropGap } from "./DropGap";

describe("drop gap", () => {
  it.each([
    ["right before the dragged slot: a spacer", 4, 4, true, "6px", false],
    ["right after the dragged slot: a spacer, even when active", 5, 4, true, "6px", false],
    ["elsewhere: a narrow target", 7, 4, false, "22px", true],
    ["under the card: open with Drop here", 7, 4, true, "200px", true],
    ["a card from outside: every gap is a target", 0, null, true, "200px", true],
  ])("%s", (_name, gap, from, active, width, target) => {
    const calls: string[] = [];
    const { container } = render(
      <DropGap gapIndex={gap} fromIndex={from} isActive={active} onDragOver={(i) => calls.push(`over ${i}`)} onDrop={(i) => calls.push(`drop ${i}`)} />,
    );
    const element = container.firstElementChild as HTMLElement;
    expect(element.style.width).toBe(width);
    expect(element.textContent === "Drop here").toBe(target && active);
    fireEvent.dragOver(element);
    fireEvent.drop(element);
    expect(calls).toEqual(target ? [...(active ? [] : [`over ${gap}`]), `drop ${gap}`] : []);
  });

  it("leaving onto its own box keeps it open; leaving it calls onDragLeave", () => {
    const left: number[] = [];
    const { container, getByText } = render(<DropGap gapIndex={2} fromIndex={null} isActive onDragLeave={(i) => left.push(i)} />);
    const element = container.firstElementChild as HTMLElement;
    // Moving onto the box enters the box before the gap reports leaving; leaving the box for outside leaves both.
    fireEvent.dragEnter(element);
    fireEvent.dragEnter(getByText("Drop here"));
    fireEvent.dragLeave(element);
    expect(left).toEqual([]);
    fireEvent.dragLeave(getByText("Drop here"));
    expect(left).toEqual([2]);
  });
});
