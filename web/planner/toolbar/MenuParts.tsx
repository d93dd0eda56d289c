// The pieces the toolbar's menus share: a popover that closes on a press
// outside it and its button, and a menu row with an optional key hint.

import { useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";

const menuBox = "rounded-xl border border-card-border bg-popup p-1.5 text-sm text-foreground shadow-xl";

export interface PopoverProps {
  open: boolean;
  onClose: () => void;
  /** The button that toggles the popover: a press on it is not outside. */
  anchor: RefObject<Element | null>;
  className?: string;
  style?: React.CSSProperties;
  label: string;
  children: ReactNode;
}

/** Marks a menu's flyout drawn into the document body: a press in it is not outside the menu. */
const menuFlyoutMarker = "data-menu-flyout";

const windowMargin = 8;

/** The height that keeps an open box inside the window below its top, or none when it fits. */
function useRoomBelow(box: RefObject<HTMLElement | null>, open: boolean): number | undefined {
  const [room, setRoom] = useState<number>();
  useLayoutEffect(() => {
    if (!open) return;
    const measure = () => {
      const element = box.current;
      if (!element) return;
      const below = window.innerHeight - element.getBoundingClientRect().top - windowMargin;
      setRoom(element.scrollHeight > below ? Math.max(below, 120) : undefined);
    };
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [box, open]);
  return room;
}

/** A menu taller than the room below it scrolls rather than running out of the window. */
export function Popover({ open, onClose, anchor, className = "", style, label, children }: PopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box, anchor], open, onClose, [menuFlyoutMarker]);
  const room = useRoomBelow(box, open);
  if (!open) return null;
  return (
    <div
      ref={box}
      role="menu"
      aria-label={label}
      className={`${menuBox} z-[70] ${className}`}
      style={room === undefined ? style : { ...style, maxHeight: room, overflowY: "auto" }}
    >
      {children}
    </div>
  );
}

/** Where a submenu of `size` stands beside its row `at`: inside the window, on the row's left when the right has no room, scrolling when taller than the window. */
export function flyoutPlace(at: DOMRect, size: { width: number; height: number }, window: { width: number; height: number }) {
  const maxHeight = window.height - 2 * windowMargin;
  const height = Math.min(size.height, maxHeight);
  const right = at.right + 4;
  const left = right + size.width <= window.width - windowMargin ? right : Math.max(windowMargin, at.left - 4 - size.width);
  return { left, top: Math.max(windowMargin, Math.min(at.top, window.height - height - windowMargin)), maxHeight };
}

/**
 * A submenu beside its row, drawn into the document body so that a menu
 * that scrolls does not cut it off; kept inside the window as the window
 * changes size.
 */
export function MenuFlyout({ row, label, children }: { row: RefObject<HTMLElement | null>; label: string; children: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<ReturnType<typeof flyoutPlace> | null>(null);
  useLayoutEffect(() => {
    const measure = () => {
      const at = row.current?.getBoundingClientRect();
      const element = box.current;
      if (!at || !element) return;
      setPlace(flyoutPlace(at, { width: element.offsetWidth, height: element.scrollHeight }, { width: window.innerWidth, height: window.innerHeight }));
    };
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [row]);
  return createPortal(
    <div
      ref={box}
      role="menu"
      aria-label={label}
      {...{ [menuFlyoutMarker]: "" }}
      className={`${menuBox} fixed z-[71] min-w-[220px] overflow-y-auto`}
      style={place ?? { left: 0, top: 0, visibility: "hidden" }}
    >
      {children}
    </div>,
    document.body,
  );
}

export interface MenuItemProps {
  label: string;
  hint?: string;
  onSelect: () => void;
  onPointerEnter?: () => void;
  caption?: string;
}

export function MenuItem({ label, hint, onSelect, onPointerEnter, caption }: MenuItemProps) {
  return (
    <button
      type="button"
      role="menuitem"
      className="flex w-full items-center justify-between gap-4 rounded-md px-3 py-1.5 text-left whitespace-nowrap hover:bg-highlight"
      onClick={onSelect}
      onPointerEnter={onPointerEnter}
    >
      <span className="flex flex-col">
        <span>{label}</span>
        {caption && <span className="text-xs text-muted">{caption}</span>}
      </span>
      {hint && <span className="text-xs text-muted">{hint}</span>}
    </button>
  );
}

export const MenuDivider = () => <div role="separator" className="my-1 border-t border-card-border" />;

export const MenuCaption = ({ text }: { text: string }) => (
  <div className="px-3 pt-1.5 pb-0.5 text-[11px] font-semibold tracking-wide text-muted uppercase">{text}</div>
);
