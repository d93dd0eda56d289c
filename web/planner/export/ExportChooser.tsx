// The Export dialog: the scope switch when the project has several boards,
// the eight formats, and the Story Bible and Compile Manuscript entries.

import { useState } from "react";
import { DialogFrame } from "../../platform/DialogFrame";

export type ExportFormat = "txt" | "opml" | "pdf-data" | "pdf-a4-visual" | "pdf-a3-visual" | "svg" | "img-a4" | "img-a3";
export type ExportScope = "all" | "active";

export const exportFormats: readonly { format: ExportFormat; title: string; description: string; all: boolean }[] = [
  { format: "txt", title: "Plain Text", description: "Structured text with all scene data · purpose, characters, location, technique", all: true },
  { format: "opml", title: "OPML", description: "Export Structure · acts as folders, scenes as documents, stacks as children", all: true },
  { format: "pdf-data", title: "PDF · Data", description: "A4 portrait · scene grid with full technique, purpose, and character data", all: false },
  { format: "pdf-a4-visual", title: "PDF · A4 Visual", description: "A4 landscape · 8 cards per track with waveform", all: false },
  { format: "pdf-a3-visual", title: "PDF · A3 Visual", description: "A3 landscape · 12 cards per track with waveform", all: false },
  { format: "svg", title: "SVG Image", description: "Wave visualization · all three pacing channels", all: false },
  { format: "img-a4", title: "Image · A4", description: "A4 landscape SVG · cards and waveform tracks", all: false },
  { format: "img-a3", title: "Image · A3", description: "A3 landscape SVG · cards and waveform tracks", all: false },
];

export interface ExportChooserProps {
  plannerName: string;
  hasMultipleThreads: boolean;
  /** A short message under the title when the last export could not be written. */
  error?: string | null;
  onClose: () => void;
  onExport: (format: ExportFormat, scope: ExportScope) => void;
  /** Absent while the Story Bible is not available. */
  onStoryBible?: () => void;
  /** Absent while compiling is not available. */
  onCompile?: () => void;
}

export function ExportChooser({ plannerName, hasMultipleThreads, error, onClose, onExport, onStoryBible, onCompile }: ExportChooserProps) {
  const [scope, setScope] = useState<ExportScope>(hasMultipleThreads ? "all" : "active");
  const all = hasMultipleThreads && scope === "all";
  const switchButton = (value: ExportScope, label: string) => (
    <button
      type="button"
      aria-pressed={scope === value}
      className={`rounded-md px-3 py-1 text-xs font-medium ${scope === value ? "bg-navy text-white" : "text-muted hover:bg-highlight"}`}
      onClick={() => setScope(value)}
    >
      {label}
    </button>
  );
  const entry = (title: string, description: string, onPress: () => void) => (
    <button type="button" className="mt-2 w-full rounded-lg border border-card-border p-3 text-left hover:bg-highlight" onClick={onPress}>
      <div className="text-sm font-semibold">{title}</div>
      <div className="text-xs text-muted">{description}</div>
    </button>
  );
  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="export-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="w-[620px] max-w-[94vw] rounded-xl border border-card-border bg-popup p-6 text-foreground shadow-2xl"
    >
      <div className="mb-3 flex items-start justify-between">
        <div>
          <h2 id="export-title" className="text-lg font-semibold">Export</h2>
          <p className="text-sm text-muted">{`${all ? "All boards" : plannerName} — choose a format`}</p>
        </div>
        <button type="button" aria-label="Close" className="text-xl leading-none text-muted" onClick={onClose}>
          ×
        </button>
      </div>
      {error && <p role="alert" className="mb-2 text-sm text-red-600">{error}</p>}
      {hasMultipleThreads && (
        <div className="mb-3 inline-flex gap-1 rounded-lg border border-card-border p-1">
          {switchButton("active", "Active board")}
          {switchButton("all", "All boards")}
        </div>
      )}
      <div className="grid grid-cols-2 gap-2">
        {exportFormats.map((item) => {
          const activeOnly = all && !item.all;
          return (
            <button
              key={item.format}
              type="button"
              data-format={item.format}
              // Dimmed by a greyed, dashed sheet: its words stay readable.
              className={`rounded-lg border border-card-border p-3 text-left hover:bg-highlight ${activeOnly ? "border-dashed bg-highlight text-muted" : ""}`}
              onClick={() => onExport(item.format, all && item.all ? "all" : "active")}
            >
              <div className="text-sm font-semibold">{item.title}</div>
              <div className="text-xs text-muted">{item.description}</div>
              {activeOnly && <div className="mt-1 text-[10px] font-semibold uppercase tracking-wide text-muted">Active board only</div>}
            </button>
          );
        })}
      </div>
      {onStoryBible && entry("Story Bible", "Characters, locations, SQ/PP/KN, chapters, relationships — PDF or Markdown folder", onStoryBible)}
      {onCompile &&
        entry(
          "Compile Manuscript",
          "Submission-ready Word manuscript or EPUB with cover: chapters, designed front & back matter, research beats excluded",
          onCompile,
        )}
    </DialogFrame>
  );
}
