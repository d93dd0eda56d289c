import { fireEvent, render, screen } from "@testing-library/react";
import { RemoveTrackDialog } from "./RemoveTrackDialog";
import { StartFreshDialog } from "./StartFreshDialog";

describe("the Start fresh question", () => {
  it("says what is wiped and how to undo it in the platform's key notation, and answers its buttons and the background", () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(<StartFreshDialog onConfirm={onConfirm} onCancel={onCancel} />);
    const dialog = screen.getByRole("alertdialog", { name: "Start fresh?" });
    expect(dialog.textContent).toContain(
      "This wipes everything — all threads, tracks, scene cards, and notes — and resets to a single blank planner. Use this before loading a new example. You can undo up to 10× with Ctrl+Z.",
    );
    expect([...dialog.querySelectorAll("strong")].map((e) => e.textContent)).toEqual(["everything", "10×"]);
    expect(dialog.querySelector("kbd")?.textContent).toBe("Ctrl+Z");
    fireEvent.mouseDown(screen.getByTestId("start-fresh-backdrop"));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onCancel).toHaveBeenCalledTimes(2);
    fireEvent.click(screen.getByRole("button", { name: "Start fresh" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });
});

describe("the remove-track question", () => {
  it.each([
    [1, "This track has 1 card. Choose what happens to it.", "Permanently removes the track and all 1 card. This cannot be undone."],
    [3, "This track has 3 cards. Choose what happens to them.", "Permanently removes the track and all 3 cards. This cannot be undone."],
  ])("with %i filled slots offers keeping or deleting the scenes", (cards, text, warning) => {
    const onRemove = vi.fn();
    render(
      <RemoveTrackDialog
        track={{ chapterIdx: 2, title: "Track 2", slotIndices: [2, 3, 4] }}
        cards={cards}
        onRemove={onRemove}
        onRemoveLabel={vi.fn()}
        onCancel={vi.fn()}
      />,
    );
    const dialog = screen.getByRole("alertdialog", { name: "Remove “Track 2”?" });
    expect(dialog.textContent).toContain(text);
    expect(dialog.textContent).toContain(warning);
    fireEvent.click(screen.getByRole("button", { name: /^Keep the scenes/ }));
    fireEvent.click(screen.getByRole("button", { name: /^Delete the track and its scenes/ }));
    expect(onRemove.mock.calls).toEqual([["keepScenes"], ["deleteScenes"]]);
  });

  it("offers only to remove the label of Orphan Scenes", () => {
    const onRemoveLabel = vi.fn();
    render(
      <RemoveTrackDialog
        track={{ chapterIdx: 0, title: "Orphan Scenes", slotIndices: [0] }}
        cards={1}
        onRemove={vi.fn()}
        onRemoveLabel={onRemoveLabel}
        onCancel={vi.fn()}
      />,
    );
    expect(screen.getByRole("alertdialog").textContent).toContain("This removes the Orphan Scenes lane label. The scenes remain on the board.");
    expect(screen.queryByRole("button", { name: /Keep the scenes/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Remove label" }));
    expect(onRemoveLabel).toHaveBeenCalledOnce();
  });
});
