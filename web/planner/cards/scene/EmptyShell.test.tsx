import { act, fireEvent, render, screen } from "@testing-library/react";
import { SceneCard } from "../SceneCard";
import { flushPendingCardEdits } from "../../store/pendingCardEdits";
import { placed, sceneProps } from "../testing/cardFixtures";
import type { SceneCardProps } from "./sceneCardProps";

const typeInto = (field: HTMLElement, text: string) => fireEvent.change(field, { target: { value: text } });
const shell = (overrides: Partial<SceneCardProps>) => <SceneCard {...sceneProps({ slot: null, slotIndex: 8, index: 8, ...overrides })} />;

describe("an empty cell's title", () => {
  it("keeps the keys typed after an edit whose echo comes late, and follows a change from elsewhere", () => {
    const sent: string[] = [];
    const onTitleChange = (text: string) => sent.push(text);
    const { rerender } = render(shell({ title: "", onTitleChange }));
    const field = screen.getByLabelText("Beat title") as HTMLInputElement;
    typeInto(field, "The S");
    typeInto(field, "The Si");
    expect(sent).toEqual(["The S", "The Si"]);
    // The page draws the first edit only now.
    rerender(shell({ title: "The S", onTitleChange }));
    expect(field.value).toBe("The Si");
    rerender(shell({ title: "The Si", onTitleChange }));
    expect(field.value).toBe("The Si");
    // An undo puts another title in the slot.
    rerender(shell({ title: "Before", onTitleChange }));
    expect(field.value).toBe("Before");
  });

  it("keeps the focus, the caret and the keys when the cell is drawn anew as a card", () => {
    const sent: string[] = [];
    const onTitleChange = (text: string) => sent.push(text);
    // The board draws a slot under its card's uid, so a cell that becomes a card is a new view.
    const { rerender } = render(<SceneCard key="slot-8" {...sceneProps({ slot: null, slotIndex: 8, index: 8, title: "", onTitleChange })} />);
    const cell = screen.getByLabelText("Beat title") as HTMLInputElement;
    cell.focus();
    typeInto(cell, "The Signa");
    rerender(<SceneCard key="uid-1" {...sceneProps({ slot: placed(-1, "uid-1"), slotIndex: 8, index: 8, title: "The Signa", onTitleChange })} />);
    const title = screen.getByLabelText("Title") as HTMLInputElement;
    expect(document.activeElement).toBe(title);
    expect([title.value, title.selectionStart, title.selectionEnd]).toEqual(["The Signa", 9, 9]);
    typeInto(title, "The Signal Lamp");
    act(() => flushPendingCardEdits());
    expect(sent.at(-1)).toBe("The Signal Lamp");
  });

  it("hands nothing on when it did not have the focus", () => {
    const { rerender } = render(<SceneCard key="slot-8" {...sceneProps({ slot: null, slotIndex: 8, index: 8, title: "Lamp" })} />);
    rerender(<SceneCard key="uid-1" {...sceneProps({ slot: placed(-1, "uid-1"), slotIndex: 8, index: 8, title: "Lamp" })} />);
    expect(document.activeElement).toBe(document.body);
  });
});
