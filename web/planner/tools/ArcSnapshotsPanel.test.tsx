import { fireEvent, render, screen } from "@testing-library/react";
import { ArcSnapshotsPanel } from "./ArcSnapshotsPanel";

describe("the Arc Snapshots panel", () => {
  it.each([
    { typed: "   ", saved: [] },
    { typed: "  After Act II  ", saved: [["After Act II"]] },
  ])("saves $typed as $saved, by Save and by Enter", ({ typed, saved }) => {
    const onSave = vi.fn();
    render(<ArcSnapshotsPanel snapshots={[]} onSave={onSave} onRestore={vi.fn()} onDelete={vi.fn()} onClose={vi.fn()} />);
    const field = screen.getByPlaceholderText("e.g. After Act II restructure…") as HTMLInputElement;
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.click(screen.getByText("Save"));
    expect(onSave.mock.calls).toEqual(saved);
    expect(field.value).toBe(saved.length ? "" : typed);
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(onSave.mock.calls).toEqual([...saved, ...saved]);
  });

  it("shows the empty list's texts", () => {
    render(<ArcSnapshotsPanel snapshots={[]} onSave={vi.fn()} onRestore={vi.fn()} onDelete={vi.fn()} onClose={vi.fn()} />);
    expect(screen.getByText("No snapshots yet.")).toBeTruthy();
    expect(screen.getByText("Save one to capture your current arc structure.")).toBeTruthy();
  });
});
