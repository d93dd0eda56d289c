import { useLayoutEffect, useState } from "react";
import { createPortal } from "react-dom";
import { DRAG_REGION_ID } from "../../platform/desktopWindow";

// The open project's file name at the window's top right; a collaboration
// copy also names its collaborator.
//
// The badge is drawn inside the title bar, not in the page's header: the bar
// is a fixed layer above the whole page, so anything the page stacks stays
// under it. Inside the bar the badge shows above its veil, and a press on it
// drags the window like any other point of the bar. Without a title bar of
// the page's own it takes a line of the page's header, at its right, so it is
// never drawn over the story wave below it.

function titleBar(): HTMLElement | null {
  const bar = document.getElementById(DRAG_REGION_ID);
  return bar && getComputedStyle(bar).display !== "none" ? bar : null;
}

export interface FileBadgeProps {
  fileName: string | null;
  collaborator?: string | null;
}

export function FileBadge({ fileName, collaborator }: FileBadgeProps) {
  // Looked up after mounting: on the first render the root layout's bar is not in the document yet.
  const [host, setHost] = useState<{ element: HTMLElement; inTitleBar: boolean } | null>(null);
  useLayoutEffect(() => {
    const bar = titleBar();
    setHost({ element: bar ?? document.body, inTitleBar: bar !== null });
  }, []);

  if (!fileName || !host) return null;
  const text = (
    <>
      {fileName}
      {collaborator ? <span className="ml-2 font-semibold text-amber-700">COLLAB: {collaborator.toUpperCase()}</span> : null}
    </>
  );
  if (!host.inTitleBar) {
    return (
      <div data-file-badge className="pointer-events-none truncate bg-card-bg px-3.5 pt-1 text-right font-mono text-[10px] text-muted">
        {text}
      </div>
    );
  }
  return createPortal(
    <div data-file-badge className="fixed z-[60] font-mono text-[10px] text-muted" style={{ top: 7, right: 14 }}>
      {text}
    </div>,
    host.element,
  );
}
