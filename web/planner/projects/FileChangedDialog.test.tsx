import { act, fireEvent, render, screen } from "@testing-library/react";
import { FileChangedDialogHost } from "./FileChangedDialog";
import { createFileChangedQuestion } from "./fileChangedQuestion";

function ask() {
  const question = createFileChangedQuestion();
  render(<FileChangedDialogHost question={question} />);
  let answer!: Promise<boolean>;
  act(() => void (answer = question.ask("Harbour.qlrc")));
  return answer;
}

describe("the File Changed question", () => {
  it("names the file, offers Cancel and Overwrite, and starts the keyboard on Cancel", () => {
    void ask();
    const dialog = screen.getByRole("dialog", { name: "File Changed" });
    expect(dialog.textContent).toContain("“Harbour.qlrc” has been changed by another window or program since you opened or saved it here.");
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(["Cancel", "Overwrite"]);
    expect(document.activeElement?.textContent).toBe("Cancel");
  });

  it.each([
    ["Overwrite", () => fireEvent.click(screen.getByRole("button", { name: "Overwrite" })), true],
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" })), false],
    ["Escape", () => fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" }), false],
    ["a click beside it", () => fireEvent.mouseDown(screen.getByTestId("file-changed-backdrop")), false],
  ])("answers %s and closes", async (_, press, overwrite) => {
    const answer = ask();
    act(press);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(await answer).toBe(overwrite);
  });
});
