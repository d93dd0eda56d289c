// The frame of a page dialog: the backdrop, the dialog element with its
// label, Escape to cancel, a press on the backdrop to cancel where the dialog
// allows it, the focus moved into the dialog and kept there, and given back
// to the control that had it once the dialog closes.

import { useEffect, useRef, type CSSProperties, type HTMLAttributes, type KeyboardEvent, type ReactNode } from "react";

/** Further attributes of the backdrop or the dialog, such as the data attributes that other code looks for. */
type Attributes = HTMLAttributes<HTMLDivElement> & Record<`data-${string}`, string | boolean>;

const focusable = "a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [contenteditable='true'], [tabindex]:not([tabindex='-1'])";

export interface DialogFrameProps {
  /** Escape, and a press on the backdrop when `closeOnOutside`, call it. */
  onCancel: () => void;
  /** The id of the dialog's title, or else its label. */
  labelledBy?: string;
  label?: string;
  closeOnOutside?: boolean;
  closeOnEscape?: boolean;
  backdropClassName: string;
  backdropStyle?: CSSProperties;
  className?: string;
  style?: CSSProperties;
  backdropProps?: Attributes;
  dialogProps?: Attributes;
  children: ReactNode;
}

export function DialogFrame({ onCancel, labelledBy, label, closeOnOutside = true, closeOnEscape = true, backdropClassName, backdropStyle, className, style, backdropProps, dialogProps, children }: DialogFrameProps) {
  const dialog = useRef<HTMLDivElement>(null);
  // Read as the dialog first renders, before a field of its own takes the focus.
  const opener = useRef(typeof document === "undefined" ? null : (document.activeElement as HTMLElement | null));

  useEffect(() => {
    const panel = dialog.current;
    if (panel && !panel.contains(document.activeElement)) (panel.querySelector<HTMLElement>(focusable) ?? panel).focus();
    const back = opener.current;
    return () => {
      const active = document.activeElement;
      const focusWasHere = !active || active === document.body || !!panel?.contains(active) || !active.isConnected;
      if (back?.isConnected && focusWasHere) back.focus();
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.defaultPrevented) return;
    if (event.key === "Escape" && closeOnEscape) {
      event.preventDefault();
      event.stopPropagation();
      onCancel();
    } else if (event.key === "Tab" && dialog.current) {
      // A list the dialog draws in a layer of its own, over the page, moves its focus as the browser moves it.
      if (!dialog.current.contains(event.target as Node)) return;
      const stops = [...dialog.current.querySelectorAll<HTMLElement>(focusable)];
      if (stops.length === 0) return event.preventDefault();
      const [first, last] = [stops[0], stops[stops.length - 1]];
      if (event.shiftKey && document.activeElement === first) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && document.activeElement === last) {
        event.preventDefault();
        first.focus();
      }
    }
  };

  return (
    <div
      {...backdropProps}
      className={backdropClassName}
      style={backdropStyle}
      onKeyDown={onKeyDown}
      onMouseDown={(event) => {
        backdropProps?.onMouseDown?.(event);
        if (closeOnOutside && event.target === event.currentTarget) onCancel();
      }}
    >
      <div {...dialogProps} ref={dialog} role="dialog" aria-modal="true" aria-labelledby={labelledBy} aria-label={labelledBy ? undefined : label} tabIndex={-1} className={`outline-none ${className ?? ""}`} style={style}>
        {children}
      </div>
    </div>
  );
}
