// The planner's own keys. Cmd/Ctrl+S, Cmd/Ctrl+Shift+S and Cmd/Ctrl+O are
// also accelerators of the program's File menu: there the page leaves those
// keys alone and the menu item's event does the work, so one press acts once
// wherever the focus is. In a plain browser the page handles them itself.
// Cmd/Ctrl+Z belongs to the undo started with the page.

export interface ShortcutTargets {
  save(): void;
  saveAs(): void;
  open(): void;
  toggleTheme(): void;
  toggleProbeSearch(): void;
}

type Action = keyof ShortcutTargets;

function isTextField(target: EventTarget | null): boolean {
  return target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
}

/** The action of a key press, or null for keys the page does not take. */
function shortcutAction(event: KeyboardEvent, fileKeysToMenu: boolean): Action | null {
  if (!(event.metaKey || event.ctrlKey) || event.altKey) return null;
  const key = event.key.toLowerCase();
  const file: Action | null =
    key === "s" ? (event.shiftKey ? "saveAs" : "save") : key === "o" && !event.shiftKey ? "open" : null;
  if (file) return fileKeysToMenu ? null : file;
  if (key === "d" && event.shiftKey) return "toggleTheme";
  if (key === "k" && !event.shiftKey && !isTextField(event.target)) return "toggleProbeSearch";
  return null;
}

/** Listens on `target` until the function returned is called. */
export function listenForPageShortcuts(
  targets: () => ShortcutTargets,
  fileKeysToMenu: boolean,
  target: Document = document,
): () => void {
  const onKey = (event: KeyboardEvent) => {
    const action = shortcutAction(event, fileKeysToMenu);
    if (!action) return;
    event.preventDefault();
    targets()[action]();
  };
  target.addEventListener("keydown", onKey);
  return () => target.removeEventListener("keydown", onKey);
}
