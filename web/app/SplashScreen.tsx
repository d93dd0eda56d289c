import { useEffect, useState } from "react";
import { APP_VERSION } from "./appVersion";
import { LOGO_SRC } from "./brandAssets";
import { LAYER } from "./layers";
import { currentWindowLabel } from "./native/windowLabel";

const SPLASH_FADE_AT_MS = 2000;
const SPLASH_GONE_AT_MS = 2400;

type Phase = "visible" | "fading" | "gone";

const shownInThisWindow = () => currentWindowLabel() === "main";

/**
 * Covers the main window, newly loaded, with the name and version. The layout
 * stays mounted across client-side moves, so it shows once per document. The
 * dashboard window opens while the program runs and shows the project at once.
 */
export function SplashScreen() {
  const [phase, setPhase] = useState<Phase>(() => (shownInThisWindow() ? "visible" : "gone"));

  useEffect(() => {
    if (!shownInThisWindow()) return;
    const fade = setTimeout(() => setPhase("fading"), SPLASH_FADE_AT_MS);
    const gone = setTimeout(() => setPhase("gone"), SPLASH_GONE_AT_MS);
    return () => {
      clearTimeout(fade);
      clearTimeout(gone);
    };
  }, []);

  if (phase === "gone") return null;
  const fading = phase === "fading";
  return (
    <div
      data-splash={phase}
      className="qc-splash fixed inset-0 flex flex-col items-center justify-center gap-3 bg-white"
      style={{
        zIndex: LAYER.splash,
        opacity: fading ? 0 : 1,
        pointerEvents: fading ? "none" : "auto",
      }}
    >
      <img src={LOGO_SRC} alt="Quillarc" width={140} height={140} />
      <p style={{ fontFamily: "var(--font-marcellus)", fontSize: 26, color: "#1e293b" }}>Quillarc</p>
      <p style={{ fontFamily: "var(--font-inter)", fontSize: 12, color: "#64748b" }}>v{APP_VERSION}</p>
    </div>
  );
}
