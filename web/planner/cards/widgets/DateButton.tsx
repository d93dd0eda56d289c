import { useRef, useState } from "react";
import { formatShortDate } from "./calendarDates";
import { HiddenDateInput, newDatePickerId, openDatePicker } from "./datePicker";

export interface DateButtonProps {
  value: string;
  onChange: (value: string) => void;
  onDark?: boolean;
  borderColor?: string;
  placeholder?: string;
}

export function DateButton({ value, onChange, onDark, borderColor, placeholder = "Add date…" }: DateButtonProps) {
  const [id] = useState(newDatePickerId);
  const input = useRef<HTMLInputElement>(null);
  const shown = formatShortDate(value);
  return (
    <span className="relative inline-flex items-center gap-1">
      <button
        type="button"
        className={`inline-flex items-center gap-1 rounded border px-1.5 py-0.5 text-[10px] ${onDark ? "text-white/90" : "text-navy"}`}
        style={{ borderColor: borderColor ?? (onDark ? "rgba(255,255,255,0.3)" : "var(--color-card-border)") }}
        onClick={(event) => {
          event.stopPropagation();
          openDatePicker(input.current);
        }}
      >
        <svg width="10" height="10" viewBox="0 0 10 10" aria-hidden="true" fill="none" stroke="currentColor">
          <rect x="0.5" y="1.5" width="9" height="8" rx="1" />
          <path d="M0.5 4h9M3 0v3M7 0v3" />
        </svg>
        <span>{shown ?? placeholder}</span>
      </button>
      {value && (
        <button
          type="button"
          title="Clear date"
          className="text-[10px] opacity-60 hover:opacity-100"
          onClick={(event) => {
            event.stopPropagation();
            onChange("");
          }}
        >
          ✕
        </button>
      )}
      <HiddenDateInput inputRef={input} id={id} value={value} onChange={onChange} className="bottom-0 left-0" />
    </span>
  );
}
