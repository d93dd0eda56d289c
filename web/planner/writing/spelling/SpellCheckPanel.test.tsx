import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { BeatWriter } from "../BeatWriter";
import { setSpellBackend } from "./spellChecker";
import { inProcessBackend } from "./testing/testEngines";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

function openPanel(note: string) {
  const onClose = vi.fn();
  render(<BeatWriter open request={{ note, onNoteChange: () => {}, slotIdx: 0 }} onClose={onClose} />);
  fireEvent.click(screen.getByText("Spell check"));
  return { editor: document.querySelector<HTMLElement>("[data-beat-editor]")!, onClose };
}

const shownWord = () => vi.waitFor(() => document.querySelector("[data-spell-word]")!.textContent);
const firstSuggestion = () => vi.waitFor(() => within(screen.getByRole("listbox", { name: "Suggestions" })).getAllByRole("option")[0].textContent);
const allDone = () => vi.waitFor(() => screen.getByText("All done"));

beforeEach(() => {
  localStorage.clear();
  setSpellBackend(inProcessBackend());
});

describe("the Spell Check panel", () => {
  it("visits each misspelling once when changing three in a row", async () => {
    const { editor } = openPanel("<p>Teh wrold was bigg.</p>");
    const visited: string[] = [];
    for (let i = 0; i < 3; i++) {
      visited.push((await shownWord())!);
      await firstSuggestion();
      await act(async () => fireEvent.click(screen.getByText("Change")));
    }
    await allDone();
    expect(visited).toEqual(["Teh", "wrold", "bigg"]);
    expect(editor.textContent).toBe("The world was big.");
  });

  it("skips later tokens of a word ignored for all, and not of one ignored once", async () => {
    openPanel("<p>zorp one zorp two blarg blarg</p>");
    expect(await shownWord()).toBe("zorp");
    fireEvent.click(screen.getByText("Ignore all"));
    expect(await shownWord()).toBe("blarg");
    expect(screen.getByText("3 of 4")).toBeTruthy();
    fireEvent.click(screen.getByText("Ignore once"));
    expect(screen.getByText("4 of 4")).toBeTruthy();
    fireEvent.click(screen.getByText("Ignore once"));
    await allDone();
  });

  it("changes the word on Enter anywhere in the window, and closes on Escape without closing the writer", async () => {
    const { editor, onClose } = openPanel("<p>a wrold apart</p>");
    await shownWord();
    await firstSuggestion();
    await act(async () => fireEvent.keyDown(editor, { key: "Enter" }));
    await allDone();
    expect(editor.textContent).toBe("a world apart");
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(document.querySelector("[data-spell-panel]")).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
  });

  it("switches from British to American English, storing the choice", async () => {
    openPanel("<p>The colour of it.</p>");
    await allDone();
    fireEvent.click(screen.getByTitle("American English"));
    expect(await shownWord()).toBe("colour");
    expect(localStorage.getItem("sc_lang")).toBe("en_US");
    expect(await firstSuggestion()).toBe("color");
  });
});
