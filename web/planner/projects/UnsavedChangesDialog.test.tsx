import { act, fireEvent, render, screen } from "@testing-library/react";
import { UnsavedChangesDialogHost } from "./UnsavedChangesDialog";
import { createUnsavedChangesGuard } from "./unsavedChangesGuard";

function setUp() {
  let unsaved = true;
  const save = vi.fn(async () => {});
  const guard = createUnsavedChangesGuard({ isUnsaved: () => unsaved, save, saveUnderWay: () => null });
  const action = vi.fn();
  render(<UnsavedChangesDialogHost guard={guard} />);
  return { guard, action, save, markSaved: () => void (unsaved = false) };
}

describe("the Unsaved Changes dialog", () => {
  it.each([
    [
      "open" as const,
      "Your project has unsaved changes. Opening a new file will discard them unless you save first.",
      ["Cancel", "Open without Saving", "Save & Open"],
    ],
    ["closeProject" as const, "Your project has unsaved changes. Close without saving?", ["Cancel", "Close without Saving", "Save & Close"]],
    [
      "closeWindow" as const,
      "Your project has unsaved changes. Save to a .qlrc file before closing?",
      ["Close without Saving", "Cancel", "Save & Close"],
    ],
  ])("shows its texts and buttons in the %s form", async (form, text, buttons) => {
    const { guard, action } = setUp();
    await act(() => guard.run(action, form));
    expect(screen.getByRole("dialog", { name: "Unsaved Changes" }).textContent).toBe(`Unsaved Changes${text}${buttons.join("")}`);
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(buttons);
    expect(document.activeElement?.textContent).toBe(buttons[2]);
    expect(action).not.toHaveBeenCalled();
  });

  it("stays up in the window's close form when the dimmed area is clicked", async () => {
    const { guard, action } = setUp();
    await act(() => guard.run(action, "closeWindow"));
    fireEvent.mouseDown(screen.getByTestId("unsaved-changes-backdrop"));
    expect(screen.getByRole("dialog")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(action).not.toHaveBeenCalled();
  });

  it("runs the held command without saving, or drops it on Cancel and on a click beside the dialog", async () => {
    const { guard, action } = setUp();
    await act(() => guard.run(action));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();

    await act(() => guard.run(action));
    fireEvent.mouseDown(screen.getByTestId("unsaved-changes-backdrop"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(action).not.toHaveBeenCalled();

    await act(() => guard.run(action));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Open without Saving" })));
    expect(action).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("saves first and runs the command only when nothing is left unsaved", async () => {
    const { guard, action, save, markSaved } = setUp();
    await act(() => guard.run(action, "closeProject"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save & Close" })));
    expect(save).toHaveBeenCalledTimes(1);
    expect(action).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog").textContent).toContain("Close without saving?");

    save.mockImplementation(async () => markSaved());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save & Close" })));
    expect(action).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("runs the command at once when nothing is unsaved", async () => {
    const { guard, action, markSaved } = setUp();
    markSaved();
    await act(() => guard.run(action));
    expect(action).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
