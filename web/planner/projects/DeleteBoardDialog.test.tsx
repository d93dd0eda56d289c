import { fireEvent, render, screen } from "@testing-library/react";
import { DeleteBoardDialog } from "./DeleteBoardDialog";

describe("the delete-board confirmation", () => {
  it("names the board, warns, and answers its two buttons and the background", () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(<DeleteBoardDialog boardName="Felix's Thread" onConfirm={onConfirm} onCancel={onCancel} />);
    const dialog = screen.getByRole("alertdialog", { name: "Delete “Felix's Thread”?" });
    expect(dialog.textContent).toContain(
      "This will permanently delete this board and all of its scenes, notes, and structure.",
    );
    expect(dialog.textContent).toContain("This cannot be undone. Make sure you are certain before proceeding.");

    fireEvent.mouseDown(screen.getByTestId("delete-board-backdrop"));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onCancel).toHaveBeenCalledTimes(2);
    fireEvent.click(screen.getByRole("button", { name: "Yes, delete it" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });
});
