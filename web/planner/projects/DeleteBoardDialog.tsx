import { useEffect } from "react";

export interface DeleteBoardDialogProps {
  boardName: string;
  onConfirm: () => void;
  onCancel: () => void;
}

/** The confirmation before a board is deleted; a click on the dimmed background cancels. */
export function DeleteBoardDialog({ boardName, onConfirm, onCancel }: DeleteBoardDialogProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onCancel();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onCancel]);

  const button = "rounded-md px-4 py-2 text-sm font-medium";
  return (
    <div
      data-testid="delete-board-backdrop"
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="delete-board-title"
        className="w-[440px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
      >
        <h2 id="delete-board-title" className="mb-2 text-lg font-semibold">
          {`Delete “${boardName}”?`}
        </h2>
        <p className="mb-2 text-sm text-muted">
          This will permanently delete this board and all of its scenes, notes, and structure.
        </p>
        <p className="mb-6 text-sm font-medium text-label-red">
          This cannot be undone. Make sure you are certain before proceeding.
        </p>
        <div className="flex justify-end gap-2">
          <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className={`${button} bg-red-600 text-white hover:bg-red-700`} onClick={onConfirm}>
            Yes, delete it
          </button>
        </div>
      </div>
    </div>
  );
}
