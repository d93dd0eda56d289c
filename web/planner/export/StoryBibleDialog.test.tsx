import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { vantrySaveBinaryFile } from "../../platform/desktopBridge";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore } from "../store/plannerStore";
import { useStoryBible } from "./useStoryBible";

vi.mock("../../platform/desktopBridge", () => ({ vantrySaveBinaryFile: vi.fn(async () => "written"), vantryExportHtmlAndPrint: vi.fn(async () => {}) }));
const save = vi.mocked(vantrySaveBinaryFile);

const state = stateOf({ name: "Tide", slotIds: [-1, -1], chapterTitles: ["T", null], sceneChars: [["Ann"], ["Bo"]], titles: ["One", "Two"] });

function Host() {
  const bible = useStoryBible(createPlannerStore(state));
  return (
    <>
      <button type="button" onClick={bible.open}>
        open
      </button>
      {bible.element}
    </>
  );
}

const press = (name: string) => fireEvent.click(screen.getByRole("button", { name }));

describe("the Story Bible dialog", () => {
  it("generates every offered section with Select All", async () => {
    render(<Host />);
    press("open");
    expect(screen.getByText("All 9 sections · all 2 characters")).toBeTruthy();
    press("Markdown");
    press("Generate (9)");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("in Custom, starts empty, says an empty character choice means everyone, and stays open on a failed save", async () => {
    save.mockResolvedValueOnce("failed");
    render(<Host />);
    press("open");
    press("Custom");
    expect((screen.getByRole("button", { name: "Generate" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByText("Character Sheets"));
    expect(screen.getByText("No character chosen: every character is included")).toBeTruthy();
    press("Ann");
    expect(screen.getByText("1 selected")).toBeTruthy();
    press("Markdown");
    press("Generate (1)");
    expect((await screen.findByRole("alert")).textContent).toBe("The Story Bible could not be written.");
    expect(screen.getByRole("dialog")).toBeTruthy();
  });
});
