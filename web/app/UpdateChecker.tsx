import { useEffect, useState } from "react";
import { SERVICE_BASE } from "../platform/serviceBase";
import { APP_VERSION } from "../platform/appVersion";
import { LAYER } from "../platform/layers";
import { invoke } from "../platform/native/invoke";
import { currentWindowLabel } from "../platform/native/windowLabel";
import { updateNoticeFor, type UpdateNotice } from "../platform/updateCheck";

// Long enough for the opener to hand the address to the browser before the
// window goes.
const CLOSE_DELAY_MS = 600;

/** The service's version answer, or null on any failure. */
async function fetchVersionAnswer(): Promise<unknown> {
  if (!SERVICE_BASE) return null;
  try {
    const answer = await fetch(`${SERVICE_BASE}/api/version`);
    return answer.ok ? await answer.json() : null;
  } catch {
    return null;
  }
}

/**
 * Opens the download page in the default browser, then asks to close the
 * window. The close is the ordinary close request, so the planner's
 * unsaved-changes guard still holds it when there is unsaved work.
 */
async function quitAndDownload(downloadUrl: string): Promise<void> {
  await invoke("plugin:opener|open_url", { url: downloadUrl }).catch(() => {});
  await new Promise((resolve) => setTimeout(resolve, CLOSE_DELAY_MS));
  await invoke("plugin:window|close", { label: currentWindowLabel() }).catch(() => {});
}

function RequiredUpdateNotice({ notice }: { notice: UpdateNotice }) {
  return (
    <div
      data-update-required
      role="alertdialog"
      aria-modal="true"
      aria-labelledby="update-required-title"
      className="fixed inset-0 flex items-center justify-center p-6"
      style={{ zIndex: LAYER.updateRequired, background: "rgba(10, 14, 23, 0.88)", backdropFilter: "blur(6px)" }}
    >
      <div className="max-w-md rounded-2xl bg-white p-8 text-center text-[#1e293b] shadow-2xl">
        <h2 id="update-required-title" className="mb-3 text-2xl">
          Update Required
        </h2>
        <p className="mb-6 text-sm leading-relaxed text-slate-600">
          Quillarc <strong>{notice.version}</strong> is now available. Your current version ({APP_VERSION}) is no
          longer supported. Please download the latest version to continue.
        </p>
        <button
          type="button"
          className="w-full rounded-lg bg-[#2c3e50] px-5 py-3 text-sm font-semibold text-white hover:opacity-90"
          onClick={() => void quitAndDownload(notice.downloadUrl)}
        >
          Quit &amp; Download {notice.version} →
        </button>
        <p className="mt-4 text-xs text-slate-500">Your stories are saved and will be waiting for you.</p>
      </div>
    </div>
  );
}

function UpdateBanner({ notice, onDismiss }: { notice: UpdateNotice; onDismiss: () => void }) {
  return (
    <div
      data-update-banner
      role="status"
      className="sticky top-0 z-50 flex items-center justify-center gap-3 bg-[#2c3e50] px-10 py-2 text-sm text-white"
    >
      <p>
        Quillarc {notice.version} is available. You're on {APP_VERSION}.{" "}
        <button
          type="button"
          className="font-semibold underline underline-offset-2 hover:opacity-80"
          onClick={() => void quitAndDownload(notice.downloadUrl)}
        >
          Quit &amp; download the latest version →
        </button>
      </p>
      <button
        type="button"
        aria-label="Dismiss update notice"
        className="absolute right-3 px-2 opacity-80 hover:opacity-100"
        onClick={onDismiss}
      >
        ✕
      </button>
    </div>
  );
}

/** Asks the service once for the newest version and shows the banner or the blocking notice. */
export function UpdateChecker() {
  const [notice, setNotice] = useState<UpdateNotice | null>(null);
  const [dismissed, setDismissed] = useState(false);

  useEffect(() => {
    let live = true;
    void fetchVersionAnswer().then((answer) => {
      if (live) setNotice(updateNoticeFor(answer));
    });
    return () => {
      live = false;
    };
  }, []);

  if (!notice) return null;
  if (notice.kind === "required") return <RequiredUpdateNotice notice={notice} />;
  return dismissed ? null : <UpdateBanner notice={notice} onDismiss={() => setDismissed(true)} />;
}
