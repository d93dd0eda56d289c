// The guard in front of every command that replaces or closes a project, and
// of the window's close: with unsaved changes it holds the command and shows
// the "Unsaved Changes" dialog, whose answer drops it, runs it without saving,
// or saves first and runs it only when the save left nothing unsaved.

import { useSyncExternalStore } from "react";

type GuardedAction = () => Promise<void> | void;

/** What the held command does, which sets the dialog's wording: replaces the project, closes it, or closes the window. */
export type UnsavedChangesForm = "open" | "closeProject" | "closeWindow";

export interface UnsavedChangesDialogState {
  open: boolean;
  form: UnsavedChangesForm;
}

export interface UnsavedChangesGuardOptions {
  isUnsaved(): boolean;
  save(): Promise<void>;
  /** The save under way, or null. */
  saveUnderWay(): Promise<void> | null;
}

export interface UnsavedChangesGuard {
  getState(): UnsavedChangesDialogState;
  subscribe(listener: () => void): () => void;
  /** Runs the command at once when nothing is unsaved; otherwise holds it and shows the dialog. */
  run(action: GuardedAction, form?: UnsavedChangesForm): Promise<void>;
  cancel(): void;
  /** "Open without Saving" / "Close without Saving". */
  discard(): Promise<void>;
  /** "Save & Open" / "Save & Close". */
  saveAndContinue(): Promise<void>;
}

const closed: UnsavedChangesDialogState = { open: false, form: "open" };

export function createUnsavedChangesGuard({ isUnsaved, save, saveUnderWay }: UnsavedChangesGuardOptions): UnsavedChangesGuard {
  let state = closed;
  let pending: GuardedAction | null = null;
  const listeners = new Set<() => void>();

  const setState = (next: UnsavedChangesDialogState) => {
    state = next;
    for (const listener of [...listeners]) listener();
  };
  const take = () => {
    const action = pending;
    pending = null;
    return action;
  };

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    async run(action, form = "open") {
      // A command given while a save is being written waits for its end,
      // which clears the mark of what it wrote: an Open right after Save opens.
      const saving = saveUnderWay();
      if (saving) await saving.catch(() => undefined);
      // While the dialog is up, it answers for the command it holds.
      if (state.open) return;
      if (!isUnsaved()) {
        await action();
        return;
      }
      pending = action;
      setState({ open: true, form });
    },
    cancel() {
      pending = null;
      setState(closed);
    },
    async discard() {
      // The mark stays until the command replaces the project: a command that
      // ends early (a cancelled open dialog, a refused file) leaves the changes marked.
      const action = take();
      setState(closed);
      await action?.();
    },
    async saveAndContinue() {
      const action = pending;
      const form = state.form;
      setState(closed);
      await save();
      if (isUnsaved()) {
        setState({ open: true, form });
        return;
      }
      pending = null;
      await action?.();
    },
  };
}

export function useUnsavedChangesDialog(guard: UnsavedChangesGuard): UnsavedChangesDialogState {
  return useSyncExternalStore(guard.subscribe, guard.getState);
}
