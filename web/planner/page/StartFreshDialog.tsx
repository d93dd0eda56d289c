import { keyHint } from "../text/keyHints";

export interface StartFreshDialogProps {
  onConfirm: () => void;
  onCancel: () => void;
}

/** Asked before the whole project is wiped; a click on the dimmed background cancels. */
export function StartFreshDialog({ onConfirm, onCancel }: StartFreshDialogProps) {
  const button = "rounded-md px-4 py-2 text-sm font-medium";
  return (
    <div
      data-testid="start-fresh-backdrop"
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      onMouseDown={(event) => event.target === event.currentTarget && onCancel()}
    >
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="start-fresh-title"
        className="w-[400px] max-w-[92vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
      >
        <h2 id="start-fresh-title" className="mb-2 text-lg font-semibold">
          Start fresh?
        </h2>
        <p className="mb-6 text-sm text-muted">
          This wipes <strong>everything</strong> — all threads, tracks, scene cards, and notes — and resets to a single
          blank planner. Use this before loading a new example. You can undo up to <strong>10×</strong> with{" "}
          <kbd className="rounded border border-card-border px-1 font-mono text-xs text-foreground">{keyHint("Z")}</kbd>.
        </p>
        <div className="flex justify-end gap-2">
          <button type="button" className={`${button} hover:bg-highlight`} onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className={`${button} bg-red-600 text-white hover:bg-red-700`} onClick={onConfirm}>
            Start fresh
          </button>
        </div>
      </div>
    </div>
  );
}
