// Compile Manuscript: which beats go in, the front and back matter and the
// formatting, then the manuscript written as Word, EPUB or plain text. The
// settings are the board's and change with every edit; the title, ticks,
// structure, format and watermark last only while the dialog is open.

import { useEffect, useMemo, useRef, useState } from "react";
import { formatCount } from "../records/textFormat";
import { CompileContentsTab } from "./CompileContentsTab";
import { proseOutsideChapters } from "../board/proseOutsideChapters";
import { CompileFormattingTab } from "./CompileFormattingTab";
import { CompileMatterTab } from "./CompileMatterTab";
import { collectBeats, compiledChapters, hasChapters, type CompileSource, type CompileStructure } from "./compileBeats";
import { readCover, writeCover } from "./compileCover";
import { compileAndSave, compileInput, type CompileFormat } from "./compileManuscript";
import { SegmentedChoice } from "./SegmentedChoice";
import { matterPages, type CompileSettings, type MatterPage, type Watermark } from "./compileSettings";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

export interface CompileManuscriptDialogProps {
  plannerName: string;
  plannerId: string;
  source: CompileSource;
  meta: CompileSettings;
  onMetaChange(meta: CompileSettings): void;
  onClose(): void;
}

type Tab = "contents" | "matter" | "formatting";

const tabs: readonly (readonly [Tab, string])[] = [
  ["contents", "Contents"],
  ["matter", "Front & Back Matter"],
  ["formatting", "Formatting"],
];

const formats: readonly (readonly [CompileFormat, string])[] = [
  ["docx", "Word (.docx)"],
  ["epub", "EPUB"],
  ["txt", "Plain text"],
];

export function CompileManuscriptDialog({ plannerName, plannerId, source, meta: initialMeta, onMetaChange, onClose }: CompileManuscriptDialogProps) {
  const [tab, setTab] = useState<Tab>("contents");
  const [meta, setMeta] = useState<CompileSettings & { pages: MatterPage[] }>(() => ({ ...initialMeta, pages: matterPages(initialMeta) }));
  const latest = useRef(meta);
  const pages = meta.pages;
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const chaptered = hasChapters(source);
  const [structure, setStructure] = useState<CompileStructure>(chaptered ? "chapters" : "board");
  const [excluded, setExcluded] = useState<Set<string>>(() => new Set());
  const [title, setTitle] = useState(plannerName);
  const [format, setFormat] = useState<CompileFormat>("docx");
  const [watermarkOn, setWatermarkOn] = useState(false);
  const [reader, setReader] = useState<Watermark>({ name: "", email: "" });
  const [cover, setCover] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const designerRef = useRef<(() => MatterPage | null) | null>(null);

  useEffect(() => {
    let live = true;
    void readCover(plannerId).then((stored) => live && setCover(stored));
    return () => {
      live = false;
    };
  }, [plannerId]);

  // Every change reaches the board at once; older settings open with their pages converted, which the board
  // keeps with the writer's first change. Opening the dialog or compiling changes nothing of the project.
  const report = (next: CompileSettings & { pages: MatterPage[] }) => {
    latest.current = next;
    setMeta(next);
    onMetaChange(next);
  };

  const chapters = useMemo(() => collectBeats(source, structure), [source, structure]);
  const leftOut = useMemo(() => proseOutsideChapters(source), [source]);
  const compiled = useMemo(() => compiledChapters(chapters, excluded), [chapters, excluded]);
  const beatCount = compiled.reduce((sum, chapter) => sum + chapter.beats.length, 0);
  const wordCount = compiled.reduce((sum, chapter) => sum + chapter.beats.reduce((s, beat) => s + beat.words, 0), 0);
  const patchMeta = (patch: Partial<CompileSettings>) => report({ ...latest.current, ...patch });
  const updatePages = (update: (current: readonly MatterPage[]) => MatterPage[]) => report({ ...latest.current, pages: update(latest.current.pages) });

  const compile = async () => {
    // The designer hands over its text first, which reaches the settings at once.
    designerRef.current?.();
    const settings = latest.current;
    const input = compileInput({ title, plannerName, meta: settings, pages: settings.pages, chapters: compiled, watermark: watermarkOn ? reader : null });
    setBusy(true);
    setError(null);
    try {
      const outcome = await compileAndSave(input, format, cover);
      // Only a written file ends the dialog: a cancelled save returns to it as it was.
      if (outcome === "written") onClose();
      else if (outcome === "failed") setError("The manuscript could not be written.");
    } catch {
      setError("The manuscript could not be written.");
    } finally {
      setBusy(false);
    }
  };

  const footer = [`${counted(wordCount, "word", undefined, formatCount(wordCount))} · ${counted(beatCount, "beat", undefined, formatCount(beatCount))}`];
  if (watermarkOn) footer.push(" · DRAFT watermark on");
  if (format === "epub" && !cover) footer.push(" · no cover set");

  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="compile-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="flex max-h-[92vh] w-[880px] max-w-[96vw] flex-col rounded-xl border border-card-border bg-popup text-foreground shadow-2xl"
    >
        <div className="flex items-start justify-between border-b border-card-border p-4">
          <div>
            <h2 id="compile-title" className="text-lg font-semibold">
              Compile Manuscript
            </h2>
            <p className="text-sm text-muted">{plannerName}</p>
          </div>
          <button type="button" aria-label="Close" className="text-xl leading-none text-muted" onClick={onClose}>
            ×
          </button>
        </div>
        <div role="tablist" className="flex gap-1 border-b border-card-border px-4 pt-2">
          {tabs.map(([value, label]) => (
            <button
              key={value}
              type="button"
              role="tab"
              aria-selected={tab === value}
              className={`rounded-t-md px-3 py-1 text-sm ${tab === value ? "border border-b-0 border-card-border font-semibold" : "text-muted"}`}
              onClick={() => setTab(value)}
            >
              {label}
            </button>
          ))}
        </div>
        <div className="min-h-0 flex-1 overflow-y-auto p-4">
          {tab === "contents" && (
            <CompileContentsTab
              chapters={chapters}
              structure={structure}
              onStructure={chaptered ? setStructure : null}
              excluded={excluded}
              onExcluded={setExcluded}
              headingStyle={meta.headingStyle}
              leftOut={structure === "chapters" ? leftOut : 0}
            />
          )}
          {tab === "matter" && (
            <CompileMatterTab
              title={title}
              onTitle={setTitle}
              meta={meta}
              onMeta={patchMeta}
              pages={pages}
              onPages={updatePages}
              selectedId={selectedId}
              onSelect={setSelectedId}
              designerRef={designerRef}
              cover={cover}
              onCover={(dataUrl) => {
                setCover(dataUrl);
                void writeCover(plannerId, dataUrl ?? "");
              }}
            />
          )}
          {tab === "formatting" && (
            <CompileFormattingTab meta={meta} onMeta={patchMeta} watermarkOn={watermarkOn} onWatermarkOn={setWatermarkOn} reader={reader} onReader={setReader} />
          )}
        </div>
        <div className="flex items-center gap-3 border-t border-card-border p-4">
          <SegmentedChoice<CompileFormat> label="Output format" value={format} options={formats} onChange={setFormat} />
          <span className="flex-1 text-xs text-muted" data-compile-summary>
            {footer.join("")}
          </span>
          {error && (
            <span role="alert" className="text-xs text-red-600">
              {error}
            </span>
          )}
          <button type="button" className="rounded-md bg-navy px-4 py-1.5 text-sm font-semibold text-white disabled:opacity-50" disabled={beatCount === 0 || busy} onClick={() => void compile()}>
            {busy ? "Compiling…" : "Compile"}
          </button>
        </div>
    </DialogFrame>
  );
}
