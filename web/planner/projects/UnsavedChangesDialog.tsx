import { useEffect, useRef, type ReactNode } from "react";
import { useUnsavedChangesDialog, type UnsavedChangesForm, type UnsavedChangesGuard } from "./unsavedChangesGuard";
import { QuestionDialog, questionButton } from "./QuestionDialog";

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
  const cancelButton = (
    <button type="button" className={questionButton.plain} onClick={onCancel}>
      Cancel
    </button>
  );
  const discardButton = (
    <button type="button" className={questionButton.bordered} onClick={onDiscard}>
      {discard}
    </button>
  );

  return (
    <QuestionDialog id="unsaved-changes" title="Unsaved Changes" text={text} onCancel={onCancel} closeOnOutside={!closesWindow}>
      {closesWindow ? discardButton : cancelButton}
      {closesWindow ? cancelButton : discardButton}
      <button ref={saveButton} type="button" className={questionButton.primary} onClick={onSave}>
        {save}
      </button>
    </QuestionDialog>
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
