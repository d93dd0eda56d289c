// The red notice raised when local storage is full.

import { quotaToastText, type QuotaToast } from "./quotaToast";

export function StorageFullNotice({ toast }: { toast: QuotaToast }) {
  if (!toast.visible) return null;
  return (
    <div
      role="alert"
      className="fixed bottom-6 left-1/2 z-[210] flex -translate-x-1/2 items-center gap-3 rounded-lg bg-red-600 px-4 py-2 text-sm text-white shadow-lg"
    >
      <span>{quotaToastText}</span>
      <button type="button" aria-label="Dismiss" onClick={toast.dismiss} className="rounded px-1 hover:bg-red-700">
        ✕
      </button>
    </div>
  );
}
