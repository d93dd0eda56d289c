import { useEffect, useRef } from "react";
import { useUnsavedChangesDialog, type UnsavedChangesGuard } from "./unsavedChangesGuard";

export interface UnsavedChangesDialogProps {
  /** The held command closes the project. */
  closing: boolean;
  onCancel: () => void;
  onDiscard: () => void;
  onSave: () => void;
}

/** The shared "Unsaved Changes" dialog, over a dimmed and blurred page; a click on the dimmed area cancels. */
export function UnsavedChangesDialog({ closing, onCancel, onDiscard, onSave }: UnsavedChangesDialogProps) {
  const saveButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    saveButton.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onCancel();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onCancel]);

  const text = closing
    ? "Your project has unsaved changes. Close without saving?"
    : "Your project has unsaved changes. Opening a new file will discard them unless you save first.";
  const button = "rounded-md px-4 py-2 text-sm font-medium";

  return (
    <div
      data-testid="unsaved-changes-backdrop"
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="unsaved-changes-title"
        aria-describedby="unsaved-changes-text"
        className="w-[440px] max-w-[92vw] rounded-xl border border-card-border bg-card-bg p-6 text-foreground shadow-2xl"
      >
        <h2 id="unsaved-changes-title" className="mb-2 text-lg font-semibold">
          Unsaved Changes
        </h2>
        <p id="unsaved-changes-text" className="mb-6 text-sm text-muted">
          {text}
        </p>
        <div className="flex justify-end gap-2">
          <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className={`${button} border border-card-border hover:bg-highlight`} onClick={onDiscard}>
            {closing ? "Close without Saving" : "Open without Saving"}
          </button>
          <button
            ref={saveButton}
            type="button"
            className={`${button} bg-accent-blue text-white hover:opacity-90`}
            onClick={onSave}
          >
            {closing ? "Save & Close" : "Save & Open"}
          </button>
        </div>
      </div>
    </div>
  );
}

/** Mounted once by the planner page: shows the dialog whenever the guard holds a command. */
export function UnsavedChangesDialogHost({ guard }: { guard: UnsavedChangesGuard }) {
  const { open, closing } = useUnsavedChangesDialog(guard);
  if (!open) return null;
  return (
    <UnsavedChangesDialog
      closing={closing}
      onCancel={guard.cancel}
      onDiscard={() => void guard.discard()}
      onSave={() => void guard.saveAndContinue()}
    />
  );
}
