import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { BoardsMenu, type BoardsMenuProps } from "./BoardsMenu";
import { FileMenu, type FileMenuProps } from "./FileMenu";
import { actionById } from "../commands/plannerActions";

function openFileMenu(props: Partial<FileMenuProps> = {}) {
  const all: FileMenuProps = {
    onNewProject: vi.fn(), run: vi.fn(),
    recents: [], onSwitchBoard: vi.fn(), exportable: true, commands: { openExport: vi.fn() }, ...props,
  };
  render(<FileMenu {...all} />);
  fireEvent.click(screen.getByText("File ▾"));
  return { props: all, menu: screen.getByRole("menu", { name: "File" }) };
}

describe("the File menu", () => {
  it.each([
    ["offers Export… on a board with cards", true, true],
    ["leaves Export… out on an empty board", false, false],
  ])("%s", (_, exportable, shown) => {
    const { menu } = openFileMenu({ exportable });
    expect(within(menu).queryByText("Export…") !== null).toBe(shown);
  });

  it("lists the recent boards and switches to the one chosen, closing the menu", () => {
    const { props, menu } = openFileMenu({ recents: [{ id: "b2", name: "Sequel" }] });
    expect(within(menu).getByText("Recents")).toBeTruthy();
    fireEvent.click(within(menu).getByText("Sequel"));
    expect(props.onSwitchBoard).toHaveBeenCalledWith("b2");
    expect(screen.queryByRole("menu", { name: "File" })).toBeNull();
  });

  it("leaves the Recents caption out without recent boards, and items without their command", () => {
    const { menu } = openFileMenu({ commands: {} });
    for (const text of ["Recents", "Clear Track", "Merge Story…", "Templates"]) expect(within(menu).queryByText(text)).toBeNull();
  });

  it("keeps Story Examples open while the pointer moves onto an example, and closes it on another item", () => {
    const load = vi.fn();
    const { menu } = openFileMenu({ commands: { examples: [{ title: "Hamlet", label: "Hamlet", caption: "A tragedy", load }] } });
    const examples = () => screen.queryByRole("menu", { name: "Story Examples" });
    fireEvent.pointerEnter(within(menu).getByText("Story Examples"));
    fireEvent.pointerEnter(within(menu).getByText("Save"));
    expect(examples()).toBeNull();

    fireEvent.pointerEnter(within(menu).getByText("Story Examples"));
    fireEvent.pointerEnter(within(examples()!).getByText("Hamlet"));
    fireEvent.click(within(examples()!).getByText("Hamlet"));
    expect(load).toHaveBeenCalledOnce();
  });

  const every = {
    importOutline: vi.fn(), saveForCollaboration: vi.fn(), mergeStory: vi.fn(), openExport: vi.fn(), takeTour: vi.fn(), clearTrack: vi.fn(), clearAll: vi.fn(),
    templates: { open: false, toggle: vi.fn(), structures: vi.fn(), stackTemplates: vi.fn(), tropes: vi.fn(), saveAsTemplate: vi.fn() },
    snapshots: { count: 0, toggle: vi.fn() },
    history: { count: 0, toggle: vi.fn() },
  };
  it.each([
    ["Close Project", "file-close"],
    ["Open…", "file-open"],
    ["Import MultiMarkdown / OPML…", "file-import"],
    ["Save", "file-save"],
    ["Save As…", "file-save-as"],
    ["Save for Collaboration…", "file-save-collab"],
    ["Merge Story…", "file-merge"],
    ["Export…", "file-export"],
    ["Take a Tour", "file-tour"],
    ["Story Structures", "tmpl-structures", "Templates"],
    ["Stack Templates", "tmpl-scene", "Templates"],
    ["Story Tropes", "tmpl-tropes", "Templates"],
    ["Save Current Project as Template", "tmpl-save", "Templates"],
    ["Snapshots", "file-snapshots"],
    ["History", "file-history"],
    ["Clear Track", "file-clear-track"],
    ["Clear All", "file-clear-all"],
  ])("runs the planner's action of %s, whose label it shows", (label, actionId, submenu?: string) => {
    const { props, menu } = openFileMenu({ commands: every });
    if (submenu) fireEvent.pointerEnter(within(menu).getByText(submenu));
    fireEvent.click(screen.getByText(label));
    expect(props.run).toHaveBeenCalledExactlyOnceWith(actionId);
    expect(actionById(actionId).label).toBe(label);
    expect(screen.queryByRole("menu", { name: "File" })).toBeNull();
  });

  it("shows the key hints with Ctrl here", () => {
    const { menu } = openFileMenu();
    const save = within(menu).getByText("Save").closest("button")!;
    expect(save.textContent).toContain("Ctrl+S");
  });
});

function boardsMenu(boards: BoardsMenuProps["boards"], props: Partial<BoardsMenuProps> = {}) {
  const all: BoardsMenuProps = {
    boards, activeId: boards[0]?.id ?? null, onClose: vi.fn(), onSwitch: vi.fn(),
    onAdd: vi.fn(async () => "new"), onRename: vi.fn(), onReorder: vi.fn(), onDelete: vi.fn(), ...props,
  };
  const view = render(<BoardsMenu {...all} />);
  return { props: all, ...view };
}

const two = [{ id: "a", name: "Novel" }, { id: "b", name: "Sequel" }];

describe("the Boards menu's inline rename", () => {
  const field = () => screen.getByLabelText<HTMLInputElement>("Board name");

  it.each([
    ["Enter commits", (input: HTMLInputElement) => fireEvent.keyDown(input, { key: "Enter" }), ["a", "  Saga  "]],
    ["leaving the field commits", (input: HTMLInputElement) => fireEvent.blur(input), ["a", "  Saga  "]],
    ["Escape abandons it, and the blur after commits nothing", (input: HTMLInputElement) => {
      fireEvent.keyDown(input, { key: "Escape" });
      fireEvent.blur(input);
    }, null],
  ] as const)("%s", (_, finish, committed) => {
    const { props } = boardsMenu(two);
    fireEvent.click(screen.getAllByLabelText("Rename board")[0]);
    fireEvent.change(field(), { target: { value: "  Saga  " } });
    finish(field());
    if (committed) expect(props.onRename).toHaveBeenCalledExactlyOnceWith(...committed);
    else expect(props.onRename).not.toHaveBeenCalled();
    expect(screen.queryByLabelText("Board name")).toBeNull();
  });

  it("opens on a double-click without switching", () => {
    const { props } = boardsMenu(two);
    fireEvent.doubleClick(screen.getByText("Sequel"));
    expect(field().value).toBe("Sequel");
    expect(props.onSwitch).not.toHaveBeenCalled();
  });

  it("opens empty on the board New Board adds", async () => {
    const { rerender, props } = boardsMenu(two);
    fireEvent.click(screen.getByText("New Board"));
    rerender(<BoardsMenu {...props} boards={[...two, { id: "new", name: "Thread 3" }]} />);
    expect((await screen.findByLabelText<HTMLInputElement>("Board name")).value).toBe("");
  });
});

describe("deleting a board", () => {
  it("offers no delete button with one board", () => {
    boardsMenu([{ id: "a", name: "Novel" }]);
    expect(screen.queryByLabelText("Delete board")).toBeNull();
  });

  it("asks first, then deletes the row's board", () => {
    const { props } = boardsMenu(two);
    fireEvent.click(screen.getAllByLabelText("Delete board")[1]);
    fireEvent.click(within(screen.getByRole("alertdialog")).getByText("Yes, delete it"));
    expect(props.onDelete).toHaveBeenCalledWith("b");
  });
});
