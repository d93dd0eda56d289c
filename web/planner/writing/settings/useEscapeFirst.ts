import { useEffect } from "react";

/**
 * While `active`, Escape calls `onEscape` before the writer behind sees it:
 * captured first and marked handled, so the writer's own Escape (close) is not run.
 */
export function useEscapeFirst(active: boolean, onEscape: () => void): void {
  useEffect(() => {
    if (!active) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      onEscape();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [active, onEscape]);
}
