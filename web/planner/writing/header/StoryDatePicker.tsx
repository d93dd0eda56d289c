import { useCallback, useRef, useState } from "react";
import { HiddenDateInput, newDatePickerId, openDatePicker } from "../../cards/widgets/datePicker";
import { parseStoryDate, showStoryDate, yearPresets, yearsEarlier } from "./storyDate";
import { usePressOutside } from "./usePressOutside";
import { counted } from "../../text/counted";

export interface StoryDatePickerProps {
  value: string | null;
  onChange: (value: string | null) => void;
}

/** The story date chip and its popup: the native picker, the year presets and "Clear date". */
export function StoryDatePicker({ value, onChange }: StoryDatePickerProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const input = useRef<HTMLInputElement>(null);
  const [id] = useState(newDatePickerId);
  const close = useCallback(() => setOpen(false), []);
  usePressOutside(box, open, close);
  const shown = showStoryDate(value);
  const choose = (next: string | null) => {
    setOpen(false);
    onChange(next);
  };
  const item = "block w-full rounded px-2 py-1 text-left hover:bg-black/10 disabled:opacity-40";
  return (
    <div ref={box} className="relative" data-story-date>
      <button type="button" className="rounded-full border border-black/10 px-2 py-0.5" onClick={() => setOpen(!open)}>
        📅 {shown ?? <span className="opacity-50">Add date…</span>}
      </button>
      {open && (
        <div className="absolute left-0 top-full z-30 mt-1 w-52 rounded-md border border-black/10 bg-white p-1 text-slate-900 shadow-lg" data-story-date-popup>
          <button type="button" className={item} onClick={() => openDatePicker(input.current)}>
            {shown ?? "Choose a date…"}
          </button>
          <HiddenDateInput inputRef={input} id={id} value={parseStoryDate(value) ? (value as string) : ""} onChange={(v) => choose(v || null)} className="left-0 top-0" />
          {yearPresets.map((years) => {
            const earlier = yearsEarlier(value, years);
            return (
              <button key={years} type="button" className={item} disabled={!earlier} onClick={() => choose(earlier)}>
                {counted(years, "year")} earlier
              </button>
            );
          })}
          {value && (
            <button type="button" className={item} onClick={() => choose(null)}>
              Clear date
            </button>
          )}
        </div>
      )}
    </div>
  );
}
