import { useState } from "react";
import {
  encodeTimeCraftNote,
  parseTimeCraftNote,
  rangedTimeCraftSubtype,
  timeCraftSubtypes,
  withTimeCraftStart,
  withTimeCraftSubtype,
  type TimeCraftNote,
} from "../../records/codecs/timeCraftNote";
import { DateButton } from "../widgets/DateButton";
import { TimeCraftChevrons } from "../widgets/TimeCraftChevrons";
import { TimeCraftDates } from "../widgets/TimeCraftDates";
import { BookButton } from "./WriterButtons";
import { NotesField } from "./TextFields";
import type { HostProps } from "./sceneCardProps";

interface TimeCraftBodyProps {
  host: HostProps;
  note: string | null | undefined;
  full: boolean;
  onDark: boolean;
  slotKey: string;
  cardKey: string;
  onOpenWriter: () => void;
}

/** Writes a change to the card's current Time Craft note. */
function update(host: HostProps, change: (note: TimeCraftNote) => TimeCraftNote) {
  const next = change(parseTimeCraftNote(host().note));
  host().onNoteChange?.(encodeTimeCraftNote(next.subType, next.dateFrom, next.dateTo, next.notes));
}

export function TimeCraftBody({ host, note, full, onDark, slotKey, cardKey, onOpenWriter }: TimeCraftBodyProps) {
  const [choosing, setChoosing] = useState(false);
  const timeCraft = parseTimeCraftNote(note);
  const { subType, dateFrom, dateTo } = timeCraft;
  const ranged = subType === rangedTimeCraftSubtype;
  const setFrom = (value: string) => update(host, (current) => withTimeCraftStart(current, value));
  const setTo = (value: string) => update(host, (current) => ({ ...current, dateTo: value }));

  return (
    <div className="relative z-10 flex flex-col gap-1" data-time-craft>
      {!subType || choosing ? (
        <div className="flex flex-col gap-0.5 text-[10px]">
          <div className="text-[9px] font-semibold uppercase tracking-wide opacity-60">Select type</div>
          {timeCraftSubtypes.map((type) => (
            <button
              key={type}
              type="button"
              className={`rounded border border-current/20 px-1.5 py-0.5 text-left hover:bg-black/5 ${type === subType ? "font-bold" : ""}`}
              onClick={(event) => {
                event.stopPropagation();
                setChoosing(false);
                update(host, (current) => withTimeCraftSubtype(current, type));
              }}
            >
              {type}
            </button>
          ))}
          {subType && (
            <button type="button" className="text-left text-muted" onClick={(event) => (event.stopPropagation(), setChoosing(false))}>
              cancel
            </button>
          )}
        </div>
      ) : (
        <div className="flex flex-wrap gap-1">
          {ranged && !dateFrom && <DateButton value="" onChange={setFrom} onDark={onDark} placeholder="From" />}
          {ranged && !dateTo && <DateButton value="" onChange={setTo} onDark={onDark} placeholder="Until" />}
          {!ranged && !dateFrom && <DateButton value="" onChange={setFrom} onDark={onDark} placeholder="Date / Time" />}
        </div>
      )}
      <div className="flex items-start gap-1">
        <NotesField
          ariaLabel="Time Craft notes"
          value={timeCraft.notes}
          send={() => (text) => update(host, (current) => ({ ...current, notes: text }))}
          slotKey={slotKey}
          cardKey={cardKey}
          placeholder="notes…"
          rows={2}
        />
        <BookButton onOpen={onOpenWriter} />
      </div>
      {full && subType && !choosing && (
        <>
          <TimeCraftDates dateFrom={dateFrom} dateTo={dateTo} subType={subType} onDark={onDark} onChangeFrom={setFrom} onChangeTo={setTo} />
          <TimeCraftChevrons subType={subType} onDark={onDark} />
          <div className="flex items-center gap-1 text-[9px]">
            <span className="font-semibold uppercase tracking-wide">{subType}</span>
            <button type="button" className="text-muted underline" onClick={(event) => (event.stopPropagation(), setChoosing(true))}>
              change
            </button>
          </div>
        </>
      )}
    </div>
  );
}
