// The date popup of a profile entry: a calendar date (the system picker or a
// quick choice of days before today) or, with ages, the character's age when
// it happened, counted back from the bio's current age.

import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { formatShortDate } from "../cards/widgets/calendarDates";
import { daysAgoDate, entryDatePresets } from "./storyDates";

export interface EntryDatePopupProps {
  anchor: RefObject<HTMLElement | null>;
  date: string | null;
  ageAtEvent: number | null;
  ageEnabled: boolean;
  bioAge: number;
  charLabel?: string;
  onDateChange(date: string | null): void;
  onAgeChange(age: number | null, date: string | null): void;
  onSetBioAge(age: number): void;
  onClose(): void;
}

const width = 215;

function yearsLine(d: number): string {
  if (d === 0) return "Current age";
  return d > 0 ? `${d} years prior` : `${-d} years ahead`;
}

export function EntryDatePopup(props: EntryDatePopupProps) {
  const { anchor, date, ageAtEvent, ageEnabled, bioAge, onClose } = props;
  const box = useRef<HTMLDivElement>(null);
  const picker = useRef<HTMLInputElement>(null);
  const [tab, setTab] = useState<"calendar" | "age">("calendar");
  const [place, setPlace] = useState({ top: 0, left: 0 });
  const [ageDraft, setAgeDraft] = useState("");
  const [bioDraft, setBioDraft] = useState("");

  useLayoutEffect(() => {
    const rect = anchor.current?.getBoundingClientRect();
    if (!rect) return;
    const below = rect.bottom + 5;
    const top = below + 350 > window.innerHeight ? rect.top - 350 : below;
    setPlace({ top: Math.max(10, top), left: Math.max(0, Math.min(rect.left, window.innerWidth - width)) });
  }, [anchor]);

  useEffect(() => {
    const press = (event: MouseEvent) => {
      const target = event.target as Node;
      if (!box.current?.contains(target) && !anchor.current?.contains(target)) onClose();
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [anchor, onClose]);

  const entered = ageDraft.trim() === "" ? NaN : Number(ageDraft);
  const knowsAge = Number.isFinite(bioAge);
  return (
    <div
      ref={box}
      role="dialog"
      aria-label="Entry date"
      className="fixed z-[70] rounded-lg border border-slate-300 bg-white p-2 text-xs text-slate-800 shadow-xl"
      style={{ top: place.top, left: place.left, width }}
    >
      {ageEnabled && (
        <div className="mb-2 flex gap-1" role="tablist">
          {(["calendar", "age"] as const).map((t) => (
            <button key={t} type="button" role="tab" aria-selected={tab === t} className={`flex-1 rounded px-2 py-1 ${tab === t ? "bg-slate-800 text-white" : "bg-slate-100"}`} onClick={() => setTab(t)}>
              {t === "calendar" ? "Calendar" : "Age"}
            </button>
          ))}
        </div>
      )}
      {tab === "calendar" || !ageEnabled ? (
        <div className="flex flex-col gap-1">
          <button
            type="button"
            className="rounded border border-slate-300 px-2 py-1 text-left"
            onClick={() => {
              try {
                picker.current?.showPicker();
              } catch {
                picker.current?.focus();
              }
            }}
          >
            {formatShortDate(date) ?? "Choose a date…"}
          </button>
          <input
            ref={picker}
            type="date"
            aria-label="Story date"
            className="h-0 w-0 opacity-0"
            value={date ?? ""}
            onChange={(event) => {
              if (/^\d{4}-\d{2}-\d{2}$/.test(event.target.value)) props.onDateChange(event.target.value);
            }}
          />
          <div className="grid grid-cols-2 gap-1">
            {entryDatePresets.map((p) => (
              <button key={p.label} type="button" className="rounded bg-slate-100 px-1 py-0.5" onClick={() => props.onDateChange(daysAgoDate(p.days))}>
                {p.label}
              </button>
            ))}
          </div>
        </div>
      ) : !knowsAge ? (
        <div className="flex flex-col gap-1">
          <p>Set {props.charLabel ? `${props.charLabel}'s` : "this character's"} current age to use this feature.</p>
          <input type="number" min={0} max={150} aria-label="Current age" placeholder="Current age" className="rounded border px-1" value={bioDraft} onChange={(e) => setBioDraft(e.target.value)} />
          <button
            type="button"
            className="rounded bg-slate-800 px-2 py-1 text-white"
            onClick={() => {
              const n = Number(bioDraft);
              if (bioDraft.trim() !== "" && Number.isFinite(n) && n >= 0 && n <= 150) props.onSetBioAge(n);
            }}
          >
            Save to Bio
          </button>
        </div>
      ) : (
        <div className="flex flex-col gap-1">
          <p>Current age: {bioAge}</p>
          <label className="flex flex-col gap-0.5">
            Age when it happened:
            <input type="number" min={0} max={bioAge} aria-label="Age when it happened" placeholder={`0 – ${bioAge}`} className="rounded border px-1" value={ageDraft} onChange={(e) => setAgeDraft(e.target.value)} />
          </label>
          {Number.isFinite(entered) && <p>{yearsLine(bioAge - entered)}</p>}
          <button
            type="button"
            className="rounded bg-slate-800 px-2 py-1 text-white"
            onClick={() => {
              if (!Number.isFinite(entered) || entered < 0) return;
              const age = Math.round(entered);
              props.onAgeChange(age, daysAgoDate(365 * Math.max(0, Math.round(bioAge - age))));
            }}
          >
            Set
          </button>
        </div>
      )}
      {(date || ageAtEvent !== null) && (
        <button type="button" className="mt-2 w-full rounded bg-slate-100 px-2 py-1" onClick={() => props.onAgeChange(null, null)}>
          Clear
        </button>
      )}
    </div>
  );
}
