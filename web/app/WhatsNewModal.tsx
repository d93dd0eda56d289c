import { useState } from "react";
import { APP_VERSION } from "../platform/appVersion";
import { DialogFrame } from "../platform/DialogFrame";
import { LAYER } from "../platform/layers";
import { WHATS_NEW } from "../platform/whatsNew";

export const WHATS_NEW_SEEN_KEY = "qc-whats-new-seen";

function seenVersion(): string | null {
  try {
    return localStorage.getItem(WHATS_NEW_SEEN_KEY);
  } catch {
    return null;
  }
}

function markSeen(): void {
  try {
    localStorage.setItem(WHATS_NEW_SEEN_KEY, APP_VERSION);
  } catch {
    // Not stored: the notes show again on the next load.
  }
}

function StarIcon() {
  return (
    <svg viewBox="0 0 24 24" width="28" height="28" aria-hidden="true" className="text-amber-500">
      <path
        fill="currentColor"
        d="M12 2.5l2.9 6.1 6.6.8-4.9 4.6 1.3 6.6L12 17.3l-5.9 3.3 1.3-6.6-4.9-4.6 6.6-.8z"
      />
    </svg>
  );
}

/** The release notes, shown once per version until the writer dismisses them. */
export function WhatsNewModal() {
  const [open, setOpen] = useState(() => WHATS_NEW.length > 0 && seenVersion() !== APP_VERSION);
  if (!open) return null;

  const close = () => {
    markSeen();
    setOpen(false);
  };

  return (
    <DialogFrame
      onCancel={close}
      labelledBy="whats-new-title"
      closeOnOutside={false}
      backdropClassName="fixed inset-0 flex items-center justify-center p-6"
      backdropStyle={{ zIndex: LAYER.whatsNew, background: "rgba(10, 14, 23, 0.72)", backdropFilter: "blur(6px)" }}
      backdropProps={{ "data-whats-new-backdrop": true, onClick: (event) => event.target === event.currentTarget && close() }}
      className="max-h-[85vh] w-[520px] max-w-full overflow-y-auto rounded-2xl bg-white p-8 text-[#1e293b] shadow-2xl"
    >
      <div className="mb-5 flex items-center gap-3">
        <StarIcon />
        <div>
          <h2 id="whats-new-title" className="text-xl">
            What's new in {APP_VERSION}
          </h2>
          <p className="text-xs tracking-wide text-slate-500">Quillarc</p>
        </div>
      </div>
      <ul className="mb-6 list-disc space-y-3 pl-5 text-sm leading-relaxed text-slate-700">
        {WHATS_NEW.map((text) => (
          <li key={text}>{text}</li>
        ))}
      </ul>
      <button
        type="button"
        className="w-full rounded-lg bg-[#2c3e50] px-5 py-2.5 text-sm font-semibold text-white hover:opacity-90"
        onClick={close}
      >
        Got it
      </button>
    </DialogFrame>
  );
}
