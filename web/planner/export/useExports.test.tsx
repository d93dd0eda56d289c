import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { vantryExportHtmlAndPrint, vantrySaveTextFile } from "../../platform/desktopBridge";
import { createPlannerStore } from "../store/plannerStore";
import { exportFormats } from "./ExportChooser";
import { board, projectOf } from "./testing/exportTesting";
import { useExports } from "./useExports";

vi.mock("../../platform/desktopBridge", () => ({
  vantrySaveTextFile: vi.fn(async () => "written"),
  vantryExportHtmlAndPrint: vi.fn(async () => {}),
}));

const save = vi.mocked(vantrySaveTextFile);
const print = vi.mocked(vantryExportHtmlAndPrint);

function Host({ state }: { state: ReturnType<typeof projectOf> }) {
  const exports = useExports(createPlannerStore(state));
  return (
    <>
      <button type="button" onClick={exports.openExport}>
        open
      </button>
      {exports.element}
    </>
  );
}

const first = board({ name: "First!", slotIds: [1], titles: ["Only in first"] });
const second = board({ name: "Second", slotIds: [2], titles: ["Only in second"] });

function openWith(state: ReturnType<typeof projectOf>) {
  render(<Host state={state} />);
  fireEvent.click(screen.getByText("open"));
}

const pressFormat = (title: string) => fireEvent.click(screen.getByText(title));
const written = () => [...save.mock.calls.map((call) => call[0]), ...print.mock.calls.map((call) => call[0])].join("\n");

beforeEach(() => {
  save.mockClear();
  print.mockClear();
  save.mockResolvedValue("written");
});

describe("the Export dialog", () => {
  it.each(exportFormats.map((item) => [item.title]))("with one board, %s exports the active board without a switch", async (title) => {
    openWith(projectOf([first]));
    expect(screen.queryByText("All boards")).toBeNull();
    pressFormat(title);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(written()).toContain("Only in first");
  });

  it("in the all scope, plain text holds every board and PDF · Data only the active one", async () => {
    openWith(projectOf([first, second]));
    expect(screen.getByText("All boards — choose a format")).toBeTruthy();
    expect(screen.getAllByText("Active board only")).toHaveLength(6);
    pressFormat("Plain Text");
    await waitFor(() => expect(save).toHaveBeenCalledTimes(1));
    expect(save.mock.calls[0].slice(1)).toEqual(["First__all_threads.txt", "File", ["txt"]]);
    expect(save.mock.calls[0][0]).toContain("Only in second");
    fireEvent.click(screen.getByText("open"));
    pressFormat("PDF · Data");
    await waitFor(() => expect(print).toHaveBeenCalledTimes(1));
    expect(print.mock.calls[0][0]).toContain("Only in first");
    expect(print.mock.calls[0][0]).not.toContain("Only in second");
  });

  it.each([
    ["failed", "The export could not be written."],
    ["cancelled", null],
  ] as const)("stays open when the save is %s", async (outcome, message) => {
    save.mockResolvedValue(outcome);
    openWith(projectOf([first]));
    pressFormat("OPML");
    await waitFor(() => expect(save).toHaveBeenCalledTimes(1));
    expect(screen.getByRole("dialog")).toBeTruthy();
    if (message) expect((await screen.findByRole("alert")).textContent).toBe(message);
    else expect(screen.queryByRole("alert")).toBeNull();
  });
});
