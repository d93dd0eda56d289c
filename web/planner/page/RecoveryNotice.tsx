// The notice at the top of the planner that tells what a start after a crash
// brought back; it stays until the writer closes it.

import { useSyncExternalStore } from "react";
import { recoveryNotice } from "../store/recoveryNotice";

export function RecoveryNotice() {
  const text = useSyncExternalStore(recoveryNotice.subscribe, recoveryNotice.get);
  if (!text) return null;
  return (
    <div
      role="status"
      data-recovery-notice
      className="fixed left-1/2 top-16 z-[210] flex max-w-[640px] -translate-x-1/2 items-start gap-3 rounded-lg bg-amber-100 px-4 py-3 text-sm text-amber-950 shadow-lg ring-1 ring-amber-300"
    >
      <span>{text}</span>
      <button type="button" aria-label="Dismiss" onClick={() => recoveryNotice.set(null)} className="rounded px-1 hover:bg-amber-200">
        ✕
      </button>
    </div>
  );
}
