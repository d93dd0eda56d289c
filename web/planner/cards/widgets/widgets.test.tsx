import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ActTagPicker } from "./ActTagPicker";
import { ChapterTagPicker } from "./ChapterTagPicker";
import { DateButton } from "./DateButton";
import { StagePill } from "./StagePill";
import { TimeCraftDates } from "./TimeCraftDates";

describe("StagePill", () => {
  it("shows a legacy stage under its current name", () => {
    render(<StagePill status="progress" onSet={() => {}} variant="block" />);
    expect(screen.getByTitle("Set stage").textContent).toBe("● WIP");
  });

  it.each<[string, string | null, string, unknown[]]>([
    ["Research from writing", "draft2", "Research", [["mode", "research"], ["stage", null]]],
    ["a stage on a research card", null, "Draft 1", [["mode", "writing"], ["stage", "draft1"]]],
    ["None on a research card", null, "None", [["mode", "writing"], ["stage", null]]],
    ["a stage while writing", "wip", "Done", [["stage", "done"]]],
  ])("choosing %s", async (_label, status, entry, expected) => {
    const user = userEvent.setup();
    const calls: unknown[] = [];
    const research = entry !== "Research" && status === null;
    render(
      <StagePill
        status={status}
        cardMode={research ? "research" : "writing"}
        onSet={(stage) => calls.push(["stage", stage])}
        onSetMode={(mode) => calls.push(["mode", mode])}
      />,
    );
    await user.click(screen.getByTitle("Set stage"));
    await user.click(screen.getByRole("menuitem", { name: new RegExp(`^${entry}`) }));
    expect(calls).toEqual(expected);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("offers Research only with onSetMode, and marks the current entry", async () => {
    const user = userEvent.setup();
    render(<StagePill status="draft1" onSet={() => {}} />);
    await user.click(screen.getByTitle("Set stage"));
    const entries = screen.getAllByRole("menuitem").map((item) => item.textContent);
    expect(entries).toEqual(["None", "WIP", "Draft 1✓", "Draft 2", "Draft 3", "Done"]);
  });

  it("closes its menu on a press anywhere else", async () => {
    const user = userEvent.setup();
    render(<StagePill status={null} onSet={() => {}} />);
    await user.click(screen.getByTitle("Set stage"));
    fireEvent.mouseDown(document.querySelector("[data-stage-layer]")!);
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("ActTagPicker", () => {
  it("offers three acts on a board without act names, and adds a custom act to the board", async () => {
    const user = userEvent.setup();
    const calls: unknown[] = [];
    render(<ActTagPicker actTag={null} onActTagChange={(act) => calls.push(["tag", act])} onAddActZone={(act) => calls.push(["zone", act])} />);
    await user.click(screen.getByTitle("Set act"));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Act 1", "Act 2", "Act 3"]);
    await user.type(screen.getByPlaceholderText("Custom act…"), "  Epilogue {Enter}");
    expect(calls).toEqual([
      ["zone", "Epilogue"],
      ["tag", "Epilogue"],
    ]);
  });

  it("clears the act when its own row is chosen, and explains an inherited act", async () => {
    const user = userEvent.setup();
    const acts: (string | null)[] = [];
    render(<ActTagPicker actTag="Rising" actInherited actZones={["Setup", "Rising"]} onActTagChange={(act) => acts.push(act)} />);
    const button = screen.getByTitle("Act: Rising (inherited from primary — click to override)");
    await user.click(button);
    await user.click(screen.getByRole("menuitem", { name: "Rising✓" }));
    expect(acts).toEqual([null]);
  });
});

describe("ChapterTagPicker", () => {
  it("asks the page before taking a listed chapter in use; a name typed and entered, or a free one, is taken at once", async () => {
    const user = userEvent.setup();
    const selected: (string | null)[] = [];
    const conflicts: string[] = [];
    render(
      <ChapterTagPicker
        currentTag={null}
        allChapterNames={["Dawn", "Dusk"]}
        usedChapterTagNames={() => ["Dusk"]}
        onSelect={(name) => selected.push(name)}
        onChapterConflict={(name) => conflicts.push(name)}
      />,
    );
    await user.click(screen.getByTitle("Assign to a chapter"));
    await user.click(screen.getByText("Dusk"));
    await user.click(screen.getByTitle("Assign to a chapter"));
    await user.type(screen.getByPlaceholderText("Chapter name…"), "Dusk{Enter}");
    await user.click(screen.getByTitle("Assign to a chapter"));
    await user.click(screen.getByText("Dawn"));
    await user.click(screen.getByTitle("Assign to a chapter"));
    await user.type(screen.getByPlaceholderText("Chapter name…"), "Night");
    await user.click(screen.getByText("+ Create “Night”"));
    expect(conflicts).toEqual(["Dusk"]);
    expect(selected).toEqual(["Dusk", "Dawn", "Night"]);
  });

  it("closes on scroll and on a press outside, but not on a press inside", async () => {
    const user = userEvent.setup();
    render(<ChapterTagPicker currentTag="Dawn" allChapterNames={["Dawn"]} onSelect={() => {}} />);
    await user.click(screen.getByTitle("Chapter: Dawn — click to change"));
    const popup = () => document.querySelector("[data-chapter-popup]");
    fireEvent.mouseDown(screen.getByPlaceholderText("Chapter name…"));
    expect(popup()).toBeTruthy();
    fireEvent.scroll(window);
    expect(popup()).toBeNull();
    await user.click(screen.getByTitle("Chapter: Dawn — click to change"));
    fireEvent.mouseDown(document.body);
    expect(popup()).toBeNull();
  });
});

describe("dates", () => {
  it("shows a date as typed, gives each input its own id, and clears", async () => {
    const user = userEvent.setup();
    const changes: string[] = [];
    render(
      <>
        <DateButton value="2024-03-01" onChange={(v) => changes.push(v)} />
        <DateButton value="" onChange={() => {}} />
      </>,
    );
    expect(screen.getByText("1 Mar 2024")).toBeTruthy();
    expect(screen.getByText("Add date…")).toBeTruthy();
    const ids = [...document.querySelectorAll('input[type="date"]')].map((input) => input.id);
    expect(ids[0]).toMatch(/^tc-dp-[0-9a-z]+$/);
    expect(ids[0]).not.toBe(ids[1]);
    await user.click(screen.getByTitle("Clear date"));
    expect(changes).toEqual([""]);
  });

  it.each<[string, string, string, string[]]>([
    ["Timeframe", "", "2024-05-02", ["TO"]],
    ["Timeframe", "2024-05-01", "2024-05-02", ["FROM", "→", "TO"]],
    ["Flashback", "2024-05-01", "2024-05-09", []],
  ])("a %s card from %j to %j shows headings %j", (subType, dateFrom, dateTo, headings) => {
    render(<TimeCraftDates subType={subType} dateFrom={dateFrom} dateTo={dateTo} onChangeFrom={() => {}} onChangeTo={() => {}} />);
    const text = document.querySelector("[data-time-craft-dates]")!.textContent!;
    for (const heading of ["FROM", "→", "TO"]) expect(text.includes(heading)).toBe(headings.includes(heading));
  });

  it("draws nothing without a date", () => {
    const { container } = render(<TimeCraftDates subType="Timeframe" dateFrom="" dateTo="" onChangeFrom={() => {}} onChangeTo={() => {}} />);
    expect(container.innerHTML).toBe("");
  });
});
