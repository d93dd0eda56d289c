import { installRequestRule } from "./requestRule";
import { invoke, isDesktop } from "./native/invoke";
import { currentWindowLabel } from "./native/windowLabel";

declare global {
  interface Window {
    __desktopInitialised?: boolean;
  }
}

export const DRAG_REGION_ID = "vantry-drag-region";

function suppressContextMenu(doc: Document): void {
  doc.addEventListener("contextmenu", (e) => e.preventDefault());
}

// The shell's own drag-region handling reacts to the title bar too; the
// window drags once either way.
function dragWindowFromTitleBar(doc: Document): void {
  doc.addEventListener(
    "mousedown",
    (e) => {
      if (e.button !== 0 || !(e.target instanceof Element) || !e.target.closest(`#${DRAG_REGION_ID}`)) return;
      invoke("plugin:window|start_dragging", { label: currentWindowLabel() }).catch(() => {});
    },
    { capture: true },
  );
}

/**
 * The window-wide setup, run once per window document before the interface
 * renders: no context menu, the title bar drags the window, and service
 * calls go to the remote service. Nothing is set up when the build has no
 * service address.
 */
export function initialiseDesktopWindow(win: Window & typeof globalThis, serviceBase: string): void {
  if (win.__desktopInitialised || !serviceBase) return;
  win.__desktopInitialised = true;
  suppressContextMenu(win.document);
  if (isDesktop()) dragWindowFromTitleBar(win.document);
  installRequestRule(win, serviceBase);
}
