import { useEffect } from "react";
import { currentWindowLabel } from "../platform/native/windowLabel";

/** The name of the splash's fade in the style sheet; it ends with the splash unseen. */
const FADE_ANIMATION = "qc-splash-out";

/**
 * The splash is part of the window's document (index.html), so it is painted
 * before the interface's script has run, and its style sheet fades it out
 * from its first paint. Mounted by the layout, which stays mounted across
 * client-side moves, this takes it out of the page once it has faded: once
 * per document. The dashboard window, which opens while the program runs and
 * shows the project at once, never draws it.
 */
export function SplashScreen() {
  useEffect(() => {
    const splash = document.querySelector<HTMLElement>("[data-splash]");
    if (!splash) return;
    if (currentWindowLabel() !== "main" || getComputedStyle(splash).visibility === "hidden") {
      splash.remove();
      return;
    }
    const faded = (event: AnimationEvent) => {
      if (event.animationName === FADE_ANIMATION) splash.remove();
    };
    splash.addEventListener("animationend", faded);
    return () => splash.removeEventListener("animationend", faded);
  }, []);
  return null;
}
