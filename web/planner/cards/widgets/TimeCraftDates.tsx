import { useRef, useState } from "react";
import { rangedTimeCraftSubtype } from "../../records/codecs/timeCraftNote";
import { bigDateLines } from "./calendarDates";
import { HiddenDateInput, newDatePickerId, openDatePicker } from "./datePicker";

export interface TimeCraftDatesProps {
  dateFrom: string;
  dateTo: string;
  subType: string;
  onDark?: boolean;
  onChangeFrom: (value: string) => void;
  onChangeTo: (value: string) => void;
}

function BigDate({ value, heading, onChange }: { value: string; heading?: string; onChange: (value: string) => void }) {
  const [id] = useState(newDatePickerId);
  const input = useRef<HTMLInputElement>(null);
  const lines = bigDateLines(value);
  if (!lines) return null;
  return (
    <div className="relative flex flex-col items-center leading-none" style={{ fontFamily: "Inter", fontWeight: 900 }}>
      {heading && <div className="mb-1 text-[10px] tracking-widest opacity-60">{heading}</div>}
      <button
        type="button"
        className="flex flex-col items-center leading-none"
        onClick={(event) => {
          event.stopPropagation();
          openDatePicker(input.current);
        }}
      >
        <span style={{ fontSize: 22 }}>{lines.weekday}</span>
        <span style={{ fontSize: 15 }}>{lines.dayMonth}</span>
        <span style={{ fontSize: 52 }}>{lines.year}</span>
      </button>
      <HiddenDateInput inputRef={input} id={id} value={value} onChange={onChange} className="bottom-0 left-1/2" />
    </div>
  );
}

/** The large date display of a Time Craft card. */
export function TimeCraftDates({ dateFrom, dateTo, subType, onDark, onChangeFrom, onChangeTo }: TimeCraftDatesProps) {
  const color = onDark ? "rgba(255,255,255,0.92)" : "#1e293b";
  if (subType !== rangedTimeCraftSubtype) {
    return dateFrom ? (
      <div data-time-craft-dates style={{ color }}>
        <BigDate value={dateFrom} onChange={onChangeFrom} />
      </div>
    ) : null;
  }
  if (!dateFrom && !dateTo) return null;
  return (
    <div data-time-craft-dates className="flex flex-col items-center gap-1" style={{ color }}>
      {dateFrom && <BigDate value={dateFrom} heading="FROM" onChange={onChangeFrom} />}
      {dateFrom && dateTo && <div className="text-lg opacity-60">→</div>}
      {dateTo && <BigDate value={dateTo} heading="TO" onChange={onChangeTo} />}
    </div>
  );
}
