// The Formatting tab of Compile Manuscript: headings, separator, font,
// contents page and the draft watermark with its reader.

import type { ReactNode } from "react";
import type { CompileSettings, Watermark } from "./compileSettings";
import { SegmentedChoice } from "./SegmentedChoice";

export interface CompileFormattingTabProps {
  meta: CompileSettings;
  onMeta(patch: Partial<CompileSettings>): void;
  watermarkOn: boolean;
  onWatermarkOn(on: boolean): void;
  reader: Watermark;
  onReader(reader: Watermark): void;
}

function Options<T extends string | boolean>({ label, value, options, onChange, note }: { label: string; value: T; options: readonly (readonly [T, string])[]; onChange(value: T): void; note?: ReactNode }) {
  return (
    <div>
      <div className="mb-1 text-xs font-semibold">{label}</div>
      <SegmentedChoice label={label} value={value} options={options} onChange={onChange} />
      {note && <p className="mt-1 text-xs text-muted">{note}</p>}
    </div>
  );
}

const onOff = [
  [false, "Off"],
  [true, "On"],
] as const;

export function CompileFormattingTab({ meta, onMeta, watermarkOn, onWatermarkOn, reader, onReader }: CompileFormattingTabProps) {
  const inputClass = "w-full rounded border border-card-border bg-transparent px-2 py-1 text-sm";
  return (
    <div className="space-y-4">
      <Options
        label="Chapter headings"
        value={meta.headingStyle}
        options={[["number", "Chapter One"], ["name", "Chapter name"], ["both", "Both"]] as const}
        onChange={(headingStyle) => onMeta({ headingStyle })}
      />
      <Options label="Scene separator" value={meta.separator} options={[["hash", "#"], ["blank", "Blank line"]] as const} onChange={(separator) => onMeta({ separator })} />
      <Options label="Font" value={meta.font} options={[["times", "Times New Roman"], ["courier", "Courier New"]] as const} onChange={(font) => onMeta({ font })} />
      <Options
        label="Contents page"
        value={meta.includeToc}
        options={onOff}
        onChange={(includeToc) => onMeta({ includeToc })}
        note="Keep off when submitting to agents: standard manuscript format has no contents page."
      />
      <Options
        label="Draft watermark"
        value={watermarkOn}
        options={onOff}
        onChange={onWatermarkOn}
        note="Diagonal DRAFT on every page, reader name and email in the footer. Resets to off each time you open Compile."
      />
      {watermarkOn && (
        <div className="grid grid-cols-2 gap-2">
          <label className="text-xs">
            <span className="mb-0.5 block font-semibold">Reader name</span>
            <input className={inputClass} value={reader.name} onChange={(event) => onReader({ ...reader, name: event.target.value })} />
          </label>
          <label className="text-xs">
            <span className="mb-0.5 block font-semibold">Reader email</span>
            <input className={inputClass} value={reader.email} onChange={(event) => onReader({ ...reader, email: event.target.value })} />
          </label>
        </div>
      )}
      <p className="text-xs text-muted">
        12pt, double-spaced, 1-inch margins, half-inch first-line indents, and a surname / TITLE / page header are fixed: that is standard manuscript format.
      </p>
    </div>
  );
}
