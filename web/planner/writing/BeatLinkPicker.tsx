// A beat chooser: a button naming the chosen beat and a list of every beat of
// the board in a layer over the page, kept inside the window.

import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { beatRowLabel, beatRows } from "../records/sceneNotes";

export interface BeatLinkPickerProps {
  value: number | null;
  stackValue: number | null;
  onChange: (slot: number | null, stack: number | null) => void;
  slotTitles: readonly (string | null | undefined)[];
  stackTitles: readonly (readonly (string | null | undefined)[] | null | undefined)[];
  placeholder?: string;
  dark?: boolean;
}

const maxListHeight = 320;

/** The list's box below the button: min(max(3 × button, 340), window − 16) wide, at most 320 high, inside the window. */
export function pickerListBox(button: { left: number; bottom: number; top: number; width: number }, window: { width: number; height: number }) {
  const width = Math.min(Math.max(3 * button.width, 340), window.width - 16);
  const left = Math.max(8, Math.min(button.left, window.width - 8 - width));
  const below = window.height - button.bottom - 8;
  const above = button.top - 8;
  const height = Math.min(maxListHeight, Math.max(below, above));
  const top = below >= Math.min(maxListHeight, above) ? button.bottom + 4 : Math.max(8, button.top - 4 - height);
  return { left, top, width, maxHeight: height };
}

export function BeatLinkPicker(props: BeatLinkPickerProps) {
  const { value, stackValue, onChange, dark } = props;
  const placeholder = props.placeholder ?? "Not linked";
  const [open, setOpen] = useState(false);
  const [box, setBox] = useState<ReturnType<typeof pickerListBox> | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const rows = useMemo(() => beatRows(props.slotTitles, props.stackTitles), [props.slotTitles, props.stackTitles]);

  useLayoutEffect(() => {
    if (!open || !button.current) return;
    const rect = button.current.getBoundingClientRect();
    setBox(pickerListBox(rect, { width: window.innerWidth, height: window.innerHeight }));
  }, [open]);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!list.current?.contains(target) && !button.current?.contains(target)) setOpen(false);
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  }, [open]);

  const choose = (slot: number | null, stack: number | null) => {
    setOpen(false);
    onChange(slot, stack);
  };
  const current = beatRowLabel(rows, value, stackValue);
  const item = `flex w-full items-center gap-2 px-2 py-1 text-left text-xs ${dark ? "hover:bg-white/10" : "hover:bg-black/5"}`;

  return (
    <>
      <button ref={button} type="button" data-beat-link-picker className="max-w-full truncate rounded border border-black/15 px-2 py-0.5 text-xs" onClick={() => setOpen(!open)}>
        {current ?? placeholder}
      </button>
      {open &&
        box &&
        createPortal(
          <div
            ref={list}
            role="listbox"
            data-beat-link-list
            className={`fixed z-[80] overflow-auto rounded border shadow-lg ${dark ? "border-slate-600 bg-slate-800 text-slate-100" : "border-slate-200 bg-white text-slate-900"}`}
            style={box}
          >
            <button type="button" role="option" aria-selected={value === null} className={item} onClick={() => choose(null, null)}>
              <span className="w-3">{value === null ? "✓" : ""}</span>
              {placeholder}
            </button>
            <hr className="border-black/10" />
            {rows.map((row) => {
              const chosen = row.slotIdx === value && row.stackIdx === (stackValue ?? null);
              return (
                <button key={`${row.slotIdx}-${row.stackIdx}`} type="button" role="option" aria-selected={chosen} className={item} onClick={() => choose(row.slotIdx, row.stackIdx)}>
                  <span className="w-3">{chosen ? "✓" : ""}</span>
                  <span className="opacity-60">{row.number}</span>
                  <span className="truncate">{row.title}</span>
                </button>
              );
            })}
          </div>,
          document.body,
        )}
    </>
  );
}
