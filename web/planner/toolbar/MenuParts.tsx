// The pieces the toolbar's menus share: a popover that closes on a press
// outside it and its button, and a menu row with an optional key hint.

import { useRef, type ReactNode, type RefObject } from "react";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";

export const menuBox = "rounded-xl border border-card-border bg-card-bg p-1.5 text-sm text-foreground shadow-xl";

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

export function Popover({ open, onClose, anchor, className = "", style, label, children }: PopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box, anchor], open, onClose);
  if (!open) return null;
  return (
    <div ref={box} role="menu" aria-label={label} className={`${menuBox} z-[70] ${className}`} style={style}>
      {children}
    </div>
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
