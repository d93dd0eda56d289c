import { fireEvent, render, screen, within } from "@testing-library/react";
import { projectStarters } from "./projectStarters";
import { NewProjectDialog } from "./NewProjectDialog";
import { actSegments, starterFooter } from "./starterTexts";

const starter = (id: string) => projectStarters.find((s) => s.id === id)!;

function open() {
  const onSelect = vi.fn();
  const onClose = vi.fn();
  render(<NewProjectDialog onSelect={onSelect} onClose={onClose} isDark={false} />);
  return { onSelect, onClose };
}

describe("the New Project dialog", () => {
  it("opens on Empty with Blank chosen, and a kind chooses its first starter", () => {
    const { onSelect } = open();
    expect(screen.getByRole("button", { name: /^Empty/ }).getAttribute("aria-pressed")).toBe("true");
    expect(document.querySelector('[data-starter="blank"]')?.getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByRole("button", { name: /^Series/ }));
    expect(document.querySelector('[data-starter="trilogy"]')?.getAttribute("aria-pressed")).toBe("true");
    expect(within(document.querySelector('[data-starter="trilogy"]') as HTMLElement).getByText("3 tracks")).toBeTruthy();
    expect(document.querySelectorAll('[data-starter="trilogy"] [data-act-diagram]')).toHaveLength(3);
    fireEvent.click(screen.getByRole("button", { name: "Create Project" }));
    expect(onSelect).toHaveBeenCalledWith(starter("trilogy"), { keepRecord: false });
  });

  it("counts the starters of each kind", () => {
    open();
    expect(screen.getByRole("button", { name: /^Fiction/ }).textContent).toBe("Fiction6");
    expect(screen.getByRole("button", { name: /^Game Narrative/ }).textContent).toBe("Game Narrative4");
  });

  it("passes the record switch on, and says so", () => {
    const { onSelect } = open();
    fireEvent.click(screen.getByRole("switch", { name: "Keep a Writing Record" }));
    expect(screen.getByText("Your writing record for this project will now be stored privately on this device.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Create Project" }));
    expect(onSelect).toHaveBeenCalledWith(starter("blank"), { keepRecord: true });
  });

  it("opens the writing-record explainer from Learn more, whose Escape leaves the dialog open", () => {
    const { onClose } = open();
    fireEvent.click(screen.getByRole("button", { name: "Learn more" }));
    expect(screen.getByText("Prove the work is your own.")).toBeTruthy();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByText("Prove the work is your own.")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("closes from the backdrop, the close button and Cancel", () => {
    const { onClose, onSelect } = open();
    fireEvent.mouseDown(screen.getByTestId("new-project-backdrop"));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onClose).toHaveBeenCalledTimes(3);
    expect(onSelect).not.toHaveBeenCalled();
  });
});

describe("what the dialog says of a starter", () => {
  it.each([
    { id: "blank", text: "Starts with 1 scene · 0 acts" },
    { id: "novel-3act", text: "Starts with 30 scenes · 3 acts · 70k–100k words is typical for this format" },
    { id: "trilogy", text: "Starts with 3 tracks · 12 scenes, 3 acts each · 240k–360k words total is typical for this format" },
    { id: "research-dev", text: "Starts with 16 scenes · 4 acts" },
  ])("footer of $id", ({ id, text }) => {
    expect(starterFooter(starter(id))).toBe(text);
  });

  it("asks for a choice when none is made", () => {
    expect(starterFooter(null)).toBe("Select a template to continue");
  });

  it.each([
    { slotCount: 30, actMarkers: [8, 23], acts: 3, shares: [8 / 30, 15 / 30, 7 / 30] },
    { slotCount: 8, actMarkers: [1, 3, 5, 7], acts: 5, shares: [1 / 8, 2 / 8, 2 / 8, 2 / 8, 1 / 8] },
    { slotCount: 1, actMarkers: [], acts: 0, shares: [] },
    { slotCount: 0, actMarkers: [], acts: 0, shares: [] },
  ])("act diagram of $slotCount slots at $actMarkers with $acts acts", ({ slotCount, actMarkers, acts, shares }) => {
    const segments = actSegments({ slotCount, actMarkers, actLabels: Array.from({ length: acts }, (_, i) => `Act ${i + 1}`) });
    expect(segments.map((s) => s.share)).toEqual(shares);
    expect(segments[0]?.color ?? null).toBe(shares.length ? "#3b82f6" : null);
  });
});
