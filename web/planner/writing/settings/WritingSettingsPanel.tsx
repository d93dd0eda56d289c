import { useEffect, useRef, useState } from "react";
import { DialogFrame } from "../../../platform/DialogFrame";
import { clampSetting, defaultWritingSettings, editorFonts, settingRanges, type WritingSettings } from "./writingSettings";

export interface WritingSettingsPanelProps {
  settings: WritingSettings;
  /** The whole new settings; the writer applies and stores them at once. */
  onChange: (settings: WritingSettings) => void;
  onClose: () => void;
}

type SizeField = "bodySize" | "h1Size" | "h2Size" | "sensoryThreshold";

/** "Writing Settings": the writer's fonts, sizes, spacing, zoom, smart quotes and sensory threshold. */
export function WritingSettingsPanel({ settings, onChange, onClose }: WritingSettingsPanelProps) {
  const set = (patch: Partial<WritingSettings>) => onChange({ ...settings, ...patch });
  const label = "block text-xs text-slate-300";
  const select = "mt-1 w-full rounded border border-white/10 bg-slate-800 px-1 py-1 text-sm";

  const fontRow = (title: string, font: "bodyFont" | "h1Font" | "h2Font", size: SizeField) => (
    <div className="flex gap-3">
      <label className={`${label} flex-1`}>
        {title}
        <select className={select} value={settings[font]} onChange={(event) => set({ [font]: event.target.value })}>
          {editorFonts.map(([name, value]) => (
            <option key={value} value={value}>
              {name}
            </option>
          ))}
        </select>
      </label>
      <label className={`${label} w-24`}>
        Size (px)
        <NumberInput field={size} value={settings[size]} onValue={(value) => set({ [size]: value })} className={select} />
      </label>
    </div>
  );

  return (
    <DialogFrame
      onCancel={onClose}
      label="Writing Settings"
      backdropClassName="fixed inset-0 z-[60] flex items-center justify-center"
      backdropProps={{ "data-writing-settings": true }}
      className="w-[440px] space-y-3 rounded-lg bg-slate-900 p-4 text-slate-100 shadow-2xl"
    >
      <div className="flex items-center">
        <h3 className="flex-1 text-sm font-semibold">Writing Settings</h3>
        <button type="button" className="rounded px-2 hover:bg-white/10" aria-label="Close settings" onClick={onClose}>
          ✕
        </button>
      </div>
      {fontRow("Body font", "bodyFont", "bodySize")}
      {fontRow("H1 font", "h1Font", "h1Size")}
      {fontRow("H2 font", "h2Font", "h2Size")}
      <label className={label}>
        Line height <span className="float-right">{settings.lineHeight.toFixed(2)}</span>
        <input
          type="range"
          className="w-full"
          {...settingRanges.lineHeight}
          value={settings.lineHeight}
          onChange={(event) => set({ lineHeight: clampSetting("lineHeight", Number(event.target.value)) })}
        />
        <span className="flex justify-between opacity-60">
          <span>Tight</span>
          <span>Airy</span>
        </span>
      </label>
      <ZoomSlider value={settings.editorZoom} onValue={(editorZoom) => set({ editorZoom })} label="Editor zoom" className={label} />
      <label className={`${label} flex items-center gap-2`}>
        <input type="checkbox" role="switch" checked={settings.smartQuotes} onChange={(event) => set({ smartQuotes: event.target.checked })} />
        <span>
          Smart quotes
          <span className="block opacity-60">Converts the straight double quote " to “ and ” automatically</span>
        </span>
      </label>
      <label className={label}>
        Sensory warning threshold
        <span className="block opacity-60">Warn after this many words with no sensory detail</span>
        <NumberInput field="sensoryThreshold" value={settings.sensoryThreshold} onValue={(sensoryThreshold) => set({ sensoryThreshold })} className={select} />
      </label>
      <button type="button" className="rounded bg-white/10 px-3 py-1 text-xs hover:bg-white/20" onClick={() => onChange({ ...defaultWritingSettings })}>
        Reset to defaults
      </button>
    </DialogFrame>
  );
}

/** A number typed freely; each change stores the value clamped, and leaving shows what was stored. */
function NumberInput({ field, value, onValue, className }: { field: SizeField; value: number; onValue: (value: number) => void; className: string }) {
  const [text, setText] = useState(String(value));
  const editing = useRef(false);
  useEffect(() => {
    if (!editing.current) setText(String(value));
  }, [value]);
  return (
    <input
      type="number"
      className={className}
      {...settingRanges[field]}
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        if (event.target.value.trim() !== "") onValue(clampSetting(field, Number(event.target.value)));
      }}
      onFocus={() => (editing.current = true)}
      onBlur={() => {
        editing.current = false;
        setText(String(value));
      }}
    />
  );
}

/** The editor zoom, 75 to 150 %; the dialog and focus mode's strip share it. */
export function ZoomSlider({ value, onValue, label, className }: { value: number; onValue: (value: number) => void; label: string; className: string }) {
  return (
    <label className={className}>
      {label} <span className="float-right">{value}%</span>
      <input type="range" className="w-full" {...settingRanges.editorZoom} value={value} onChange={(event) => onValue(clampSetting("editorZoom", Number(event.target.value)))} />
      <span className="flex justify-between opacity-60">
        <span>75%</span>
        <span>150%</span>
      </span>
    </label>
  );
}
