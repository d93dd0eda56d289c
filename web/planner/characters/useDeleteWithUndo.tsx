// Deleting an entry at once, with a snackbar that offers "Undo" for six
// seconds; a new deletion replaces the snackbar and restarts the time.

import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";

const undoMs = 6000;

export function useDeleteWithUndo(): {
  deleteWithUndo(label: string, apply: () => void, restore: () => void): void;
  snackbar: ReactNode;
} {
  const [shown, setShown] = useState<{ label: string; restore: () => void } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const stop = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => stop, []);
  const deleteWithUndo = useCallback((label: string, apply: () => void, restore: () => void) => {
    apply();
    stop();
    setShown({ label, restore });
    timer.current = setTimeout(() => setShown(null), undoMs);
  }, []);
  const snackbar = shown && (
    <div role="status" data-undo-snackbar className="fixed bottom-4 left-1/2 z-[60] flex -translate-x-1/2 items-center gap-3 rounded bg-slate-800 px-4 py-2 text-sm text-white shadow-lg">
      <span>{shown.label}</span>
      <button
        type="button"
        className="font-semibold text-amber-300"
        onClick={() => {
          stop();
          setShown(null);
          shown.restore();
        }}
      >
        Undo
      </button>
    </div>
  );
  return { deleteWithUndo, snackbar };
}
