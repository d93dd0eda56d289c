import { fireEvent, render, screen } from "@testing-library/react";
import { setSpellBackend } from "./spellChecker";
import { SpellingMenu, spellingMenuPlace } from "./SpellingMenu";
import { inProcessBackend } from "./testing/testEngines";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

describe("the spelling menu", () => {
  it.each([
    ["below the pointer", 100, 100, { left: 100, top: 104 }],
    ["inside the right edge", 990, 100, { left: 760, top: 104 }],
    ["inside the bottom edge", 100, 790, { left: 100, top: 480 }],
  ])("goes %s", (_, x, y, place) => {
    expect(spellingMenuPlace(x, y, 1000, 800)).toEqual(place);
  });

  it("shows at most six suggestions and hands the chosen one back", async () => {
    setSpellBackend(inProcessBackend());
    const onReplace = vi.fn();
    render(<SpellingMenu word="teh" x={10} y={10} onReplace={onReplace} onAdd={() => {}} onClose={() => {}} />);
    expect(screen.getByText("Checking…")).toBeTruthy();
    const first = await screen.findByRole("menuitem", { name: "the" });
    expect(screen.getAllByRole("menuitem")).toHaveLength(7);
    fireEvent.click(first);
    expect(onReplace).toHaveBeenCalledWith("the");
  });

  it("shows No suggestions when fetching them fails, and closes on a press outside", async () => {
    setSpellBackend(async () => {
      throw new Error("worker gone");
    });
    const onClose = vi.fn();
    render(<SpellingMenu word="teh" x={10} y={10} onReplace={() => {}} onAdd={() => {}} onClose={onClose} />);
    expect(await screen.findByText("No suggestions")).toBeTruthy();
    expect(screen.getByRole("menuitem", { name: "Add to Dictionary" })).toBeTruthy();
    fireEvent.mouseDown(document.body);
    expect(onClose).toHaveBeenCalled();
  });
});
