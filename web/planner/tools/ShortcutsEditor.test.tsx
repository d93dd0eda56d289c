import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { ShortcutsEditor } from "./ShortcutsEditor";

let shell: FakeShell;
const stored = { version: 4, view_timeline: "CmdOrCtrl+Shift+T", view_wc: "CmdOrCtrl+Shift+W", help_probe: null };

beforeEach(() => {
  shell = installFakeShell({ shortcuts: stored });
});
afterEach(() => shell.uninstall());

const row = (key: string) => document.querySelector(`[data-shortcut="${key}"]`) as HTMLElement;
const shortcutButton = (key: string) => within(row(key)).getByTitle(/record shortcut|Press a key/);
const saveButton = () => screen.getByRole("button", { name: "Save" }) as HTMLButtonElement;
const key = (init: KeyboardEventInit) => act(async () => void fireEvent.keyDown(window, init));

async function openEditor() {
  const onClose = vi.fn();
  render(<ShortcutsEditor onClose={onClose} />);
  expect(screen.getByText("Loading…")).toBeTruthy();
  await screen.findByText("Timeline");
  return onClose;
}

describe("the shortcuts editor", () => {
  it("records a free combination while the menu holds its keys, and saves it", async () => {
    await openEditor();
    expect(shortcutButton("view_timeline").textContent).toBe("Ctrl+Shift+T");
    expect(saveButton().disabled).toBe(true);

    fireEvent.click(shortcutButton("help_probe"));
    expect(shortcutButton("help_probe").textContent).toBe("Press keys…");
    await act(async () => {});
    expect(shell.menuKeysHeld()).toBe(true);
    await key({ key: "!", code: "Digit1", ctrlKey: true, shiftKey: true });
    expect(shortcutButton("help_probe").textContent).toBe("Ctrl+Shift+1");
    await act(async () => {});
    expect(shell.menuKeysHeld()).toBe(false);

    fireEvent.click(saveButton());
    await screen.findByText("Saved");
    expect(shell.callsTo("save_shortcuts")).toEqual([{ config: { ...stored, help_probe: "CmdOrCtrl+Shift+1" } }]);
    expect(saveButton().disabled).toBe(true);
  });

  it("keeps keys from the page while recording and leaves the shortcut on Escape", async () => {
    await openEditor();
    const heard = vi.fn();
    document.addEventListener("keydown", heard);
    fireEvent.click(shortcutButton("view_timeline"));
    await key({ key: "k", code: "KeyK" });
    expect(shortcutButton("view_timeline").textContent).toBe("Press keys…");
    await key({ key: "Escape", code: "Escape" });
    expect(shortcutButton("view_timeline").textContent).toBe("Ctrl+Shift+T");
    expect(heard).not.toHaveBeenCalled();
    document.removeEventListener("keydown", heard);
  });

  it("shows a clash, and clearing the shortcut removes the error and offers Save", async () => {
    await openEditor();
    fireEvent.click(shortcutButton("help_probe"));
    await key({ key: "W", code: "KeyW", ctrlKey: true, shiftKey: true });
    expect(within(row("help_probe")).getByText("Already used by Word Count")).toBeTruthy();
    expect(saveButton().disabled).toBe(true);

    fireEvent.click(within(row("view_wc")).getByTitle("Clear shortcut"));
    expect(saveButton().disabled).toBe(true); // the clash is still shown on the other row
    fireEvent.click(within(row("help_probe")).getByTitle("Clear shortcut"));
    expect(within(row("help_probe")).queryByText(/Already used/)).toBeNull();
    expect(shortcutButton("view_wc").textContent).toBe("—");
    expect(saveButton().disabled).toBe(false);
  });

  it("shows the shell's text when saving fails, and keeps the change", async () => {
    await openEditor();
    shell.failOn("save_shortcuts", "Permission denied");
    fireEvent.click(within(row("view_wc")).getByTitle("Clear shortcut"));
    fireEvent.click(saveButton());
    expect((await screen.findByRole("alert")).textContent).toBe("Permission denied");
    expect(screen.queryByText("Saved")).toBeNull();
    expect(saveButton().disabled).toBe(false);
  });

  it("resets both copies to the defaults", async () => {
    await openEditor();
    fireEvent.click(within(row("view_timeline")).getByTitle("Clear shortcut"));
    expect(saveButton().disabled).toBe(false);
    fireEvent.click(screen.getByRole("button", { name: "Reset to Defaults" }));
    await screen.findByText("Ctrl+Shift+T");
    expect(saveButton().disabled).toBe(true);
  });

  it("closes from the backdrop and from both close buttons", async () => {
    const onClose = await openEditor();
    for (const button of screen.getAllByRole("button", { name: "Close" })) fireEvent.click(button);
    fireEvent.mouseDown(screen.getByTestId("shortcuts-backdrop"));
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});
