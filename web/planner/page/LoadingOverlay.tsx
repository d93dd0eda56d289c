// The veil shown while a project is being installed, so that the board never
// shows half-installed state. The logo stays loaded at all times so that the
// veil shows it at once. While a Scrivener package is read or built the veil
// says which.

import type { ScrivenerVeilStage } from "../import/useImports";
import { ReadingDots } from "../projects/ReadingDots";
import "./loadingOverlay.css";

const logoSrc = "/quillarc-logo.png";

const scrivenerVeilTexts: Readonly<Record<ScrivenerVeilStage, string>> = {
  reading: "Reading your Scrivener project…",
  building: "Building your project…",
};

export function LoadingOverlay({ visible, scrivener = null }: { visible: boolean; scrivener?: ScrivenerVeilStage | null }) {
  return (
    <>
      <img src={logoSrc} alt="" aria-hidden="true" width={160} style={{ position: "fixed", width: 1, height: 1, opacity: 0, pointerEvents: "none" }} />
      {(visible || scrivener !== null) && (
        <div
          data-loading-overlay
          role="status"
          aria-label="Loading project"
          className="fixed inset-0 z-[200] flex flex-col items-center justify-center gap-6"
          style={{ background: "rgba(255,255,255,0.72)", backdropFilter: "blur(6px)" }}
        >
          <img src={logoSrc} alt="Quillarc" width={160} className="pv-loading-logo" />
          <ReadingDots />
          {scrivener !== null && <p className="text-sm font-medium text-slate-600">{scrivenerVeilTexts[scrivener]}</p>}
        </div>
      )}
    </>
  );
}
