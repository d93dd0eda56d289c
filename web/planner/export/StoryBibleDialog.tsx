// The Story Bible dialog: every section at once or a custom choice of
// sections, characters and locations, generated as a printable document or
// a ZIP of Markdown files.

import { useState } from "react";
import { characterColor } from "../records/colors";
import { bibleGroups, bibleSections, offeredSections, type BibleData, type BibleOptions, type BibleSection } from "./bibleData";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export type BibleFormat = "pdf" | "markdown";

export interface StoryBibleDialogProps {
  data: BibleData;
  charColors: Readonly<Record<string, string>>;
  /** A short message when the last archive could not be written. */
  error?: string | null;
  onClose: () => void;
  onGenerate: (format: BibleFormat, options: BibleOptions) => Promise<void>;
}

const toggled = <T,>(list: readonly T[], item: T) => (list.includes(item) ? list.filter((x) => x !== item) : [...list, item]);

export function StoryBibleDialog({ data, charColors, error, onClose, onGenerate }: StoryBibleDialogProps) {
  const [custom, setCustom] = useState(false);
  const [sections, setSections] = useState<BibleSection[]>([]);
  const [chars, setChars] = useState<string[]>([]);
  const [locations, setLocations] = useState<string[]>([]);
  const [format, setFormat] = useState<BibleFormat>("pdf");
  const [busy, setBusy] = useState(false);
  const offered = offeredSections(data);
  const chosen = custom ? offered.filter((key) => sections.includes(key)) : offered;
  const chooseCustom = (on: boolean) => {
    setCustom(on);
    setSections([]);
    setChars([]);
    setLocations([]);
  };
  const generate = async () => {
    setBusy(true);
    try {
      await onGenerate(format, custom ? { sections: chosen, charFilter: chars, locationFilter: locations } : { sections: offered, charFilter: [], locationFilter: [] });
    } finally {
      setBusy(false);
    }
  };
  const pill = (on: boolean, label: string, onPress: () => void) => (
    <button type="button" aria-pressed={on} className={`rounded-md px-3 py-1 text-xs font-medium ${on ? "bg-navy text-white" : "text-muted hover:bg-highlight"}`} onClick={onPress}>
      {label}
    </button>
  );
  const chips = (title: string, names: readonly string[], picked: string[], setPicked: (names: string[]) => void, hint: string, colored: boolean) => (
    <div className="mt-3">
      <div className="mb-1 flex items-center gap-2 text-xs font-semibold">
        <span>{title}</span>
        <span className="font-normal text-muted">{`${picked.length} selected`}</span>
        <button type="button" className="ml-auto text-muted underline" onClick={() => setPicked([])}>
          Clear
        </button>
      </div>
      {picked.length === 0 && <p className="mb-1 text-xs text-muted">{hint}</p>}
      <div className="flex flex-wrap gap-1">
        {names.map((name) => {
          const on = picked.includes(name);
          const color = colored ? characterColor(name, charColors) : "#5b6abf";
          return (
            <button
              key={name}
              type="button"
              aria-pressed={on}
              className="rounded-full border px-2 py-0.5 text-xs"
              style={on ? { background: color, borderColor: color, color: "#fff" } : { borderColor: color }}
              onClick={() => setPicked(toggled(picked, name))}
            >
              {name}
            </button>
          );
        })}
      </div>
    </div>
  );
  const summary = [`All ${offered.length} sections`];
  if (data.allChars.length > 0) summary.push(`all ${counted(data.allChars.length, "character")}`);
  if (data.allLocations.length > 0) summary.push(`all ${counted(data.allLocations.length, "location")}`);
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="bible-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="max-h-[90vh] w-[640px] max-w-[94vw] overflow-y-auto rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
    >
      <div className="mb-3 flex items-start justify-between">
        <div>
          <h2 id="bible-title" className="text-lg font-semibold">Story Bible</h2>
          <p className="text-sm text-muted">{data.storyName}</p>
        </div>
        <button type="button" aria-label="Close" className="text-xl leading-none text-muted" onClick={onClose}>
          ×
        </button>
      </div>
      <div className="mb-3 inline-flex gap-1 rounded-lg border border-card-border p-1">
        {pill(custom, "Custom", () => chooseCustom(true))}
        {pill(!custom, "Select All", () => chooseCustom(false))}
      </div>
      {!custom && <p className="text-sm">{summary.join(" · ")}</p>}
      {custom && (
        <div>
          <div className="text-xs font-semibold">Sections</div>
          {sections.length === 0 && <p className="text-xs text-muted">Select the sections to include</p>}
          {bibleGroups.map((group) => {
            const keys = group.keys.filter((key) => offered.includes(key));
            return (
              <div key={group.title} className="mt-2">
                <div className="mb-1 text-[10px] font-semibold uppercase tracking-wide text-muted">{group.title}</div>
                <div className="grid grid-cols-2 gap-2">
                  {keys.map((key) => {
                    const section = bibleSections.find((s) => s.key === key)!;
                    const on = sections.includes(key);
                    return (
                      <button
                        key={key}
                        type="button"
                        aria-pressed={on}
                        data-section={key}
                        className={`rounded-lg border p-2 text-left ${on ? "border-accent-blue bg-highlight" : "border-card-border"}`}
                        onClick={() => setSections(toggled(sections, key))}
                      >
                        <div className="text-sm font-semibold">{section.title}</div>
                        <div className="text-xs text-muted">{section.description}</div>
                      </button>
                    );
                  })}
                </div>
              </div>
            );
          })}
          {sections.includes("characters") && data.allChars.length > 0 &&
            chips("Characters", data.allChars, chars, setChars, "No character chosen: every character is included", true)}
          {sections.includes("locations") && data.allLocations.length > 0 &&
            chips("Locations", data.allLocations, locations, setLocations, "No location chosen: every location is included", false)}
        </div>
      )}
      {error && <p role="alert" className="mt-3 text-sm text-red-600">{error}</p>}
      <div className="mt-4 flex items-center gap-3">
        <div className="inline-flex gap-1 rounded-lg border border-card-border p-1">
          {pill(format === "pdf", "PDF", () => setFormat("pdf"))}
          {pill(format === "markdown", "Markdown", () => setFormat("markdown"))}
        </div>
        <span className="text-xs text-muted">{format === "pdf" ? "Opens print dialog — choose Save as PDF" : "Downloads as .zip with one file per section"}</span>
        <button
          type="button"
          className="ml-auto rounded-md bg-accent-blue px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
          disabled={busy || chosen.length === 0}
          onClick={() => void generate()}
        >
          {busy ? "Generating…" : `Generate${chosen.length > 0 ? ` (${chosen.length})` : ""}`}
        </button>
      </div>
    </DialogFrame>
  );
}
