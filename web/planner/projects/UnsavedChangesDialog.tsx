import { useEffect, useRef, type ReactNode } from "react";
import { LAYER } from "../../app/layers";
import { useUnsavedChangesDialog, type UnsavedChangesForm, type UnsavedChangesGuard } from "./unsavedChangesGuard";
import { DialogFrame } from "../../app/DialogFrame";

interface UnsavedChangesDialogProps {
  form: UnsavedChangesForm;
  onCancel: () => void;
  onDiscard: () => void;
  onSave: () => void;
}

interface Wording {
  text: ReactNode;
  discard: string;
  save: string;
  /** The window's close dialog leads with its discard button and stays up when the dimmed area is clicked. */
  closesWindow: boolean;
}

const wordings: Record<UnsavedChangesForm, Wording> = {
  open: {
    text: "Your project has unsaved changes. Opening a new file will discard them unless you save first.",
    discard: "Open without Saving",
    save: "Save & Open",
    closesWindow: false,
  },
  closeProject: {
    text: "Your project has unsaved changes. Close without saving?",
    discard: "Close without Saving",
    save: "Save & Close",
    closesWindow: false,
  },
  closeWindow: {
    text: (
      <>
        Your project has unsaved changes. Save to a <code className="font-mono">.qlrc</code> file before closing?
      </>
    ),
    discard: "Close without Saving",
    save: "Save & Close",
    closesWindow: true,
  },
};

/** The shared "Unsaved Changes" dialog, over a dimmed and blurred page. */
function UnsavedChangesDialog({ form, onCancel, onDiscard, onSave }: UnsavedChangesDialogProps) {
  const saveButton = useRef<HTMLButtonElement>(null);

  useEffect(() => saveButton.current?.focus(), []);

  const { text, discard, save, closesWindow } = wordings[form];
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  const cancelButton = (
    <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
      Cancel
    </button>
  );
  const discardButton = (
    <button type="button" className={`${button} border border-card-border hover:bg-highlight`} onClick={onDiscard}>
      {discard}
    </button>
  );

  return (
    <DialogFrame
      onCancel={onCancel}
      labelledBy="unsaved-changes-title"
      closeOnOutside={!closesWindow}
      backdropClassName="fixed inset-0 flex items-center justify-center bg-black/50 backdrop-blur-sm"
      backdropStyle={{ zIndex: LAYER.unsavedChanges }}
      className="w-[440px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
      backdropProps={{ "data-testid": "unsaved-changes-backdrop" }}
      dialogProps={{ "aria-describedby": "unsaved-changes-text" }}
    >
      <h2 id="unsaved-changes-title" className="mb-2 text-lg font-semibold">
        Unsaved Changes
      </h2>
      <p id="unsaved-changes-text" className="mb-6 text-sm text-muted">
        {text}
      </p>
      <div className="flex justify-end gap-2">
        {closesWindow ? discardButton : cancelButton}
        {closesWindow ? cancelButton : discardButton}
        <button
          ref={saveButton}
          type="button"
          className={`${button} bg-accent-blue text-white hover:opacity-90`}
          onClick={onSave}
        >
          {save}
        </button>
      </div>
    </DialogFrame>
  );
}

/** Mounted once by the planner page: shows the dialog whenever the guard holds a command. */
export function UnsavedChangesDialogHost({ guard }: { guard: UnsavedChangesGuard }) {
  const { open, form } = useUnsavedChangesDialog(guard);
  if (!open) return null;
  return (
    <UnsavedChangesDialog
      form={form}
      onCancel={guard.cancel}
      onDiscard={() => void guard.discard()}
      onSave={() => void guard.saveAndContinue()}
    />
  );
}
