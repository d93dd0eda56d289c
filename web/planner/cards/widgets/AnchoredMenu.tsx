import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { anchoredMenuPosition, type AnchorRect } from "./anchoredMenuPosition";

interface AnchoredMenuProps {
  anchor: AnchorRect;
  minWidth?: number;
  children: ReactNode;
}

/** A menu in the document body under its anchor; presses inside it do not reach the board. */
export function AnchoredMenu({ anchor, minWidth = 130, children }: AnchoredMenuProps) {
  const { top, left } = anchoredMenuPosition(anchor, minWidth, window.innerWidth);
  return createPortal(
    <div
      role="menu"
      className="fixed z-[1000] overflow-y-auto rounded-md border border-card-border bg-popup py-1 text-[11px] text-foreground shadow-lg"
      style={{ top, left, minWidth, maxHeight: 260 }}
      onMouseDown={(event) => event.stopPropagation()}
      onPointerDown={(event) => event.stopPropagation()}
    >
      {children}
    </div>,
    document.body,
  );
}
