// The Front & Back Matter tab of Compile Manuscript: the e-book cover, the
// title-page details, the two page lists and the designer of the selected
// page, whose preview is edited in place.

import { useEffect, useRef, useState, type ReactNode } from "react";
import { cleanPastedHtml } from "../text/pastedHtml";
import { sanitizeHtml } from "../text/sanitizeHtml";
import { importCover } from "./compileCover";
import { SegmentedChoice } from "./SegmentedChoice";
import { matterPresets, newMatterPageId, type CompileSettings, type MatterPage } from "./compileSettings";

export interface CompileMatterTabProps {
  title: string;
  onTitle(title: string): void;
  meta: CompileSettings;
  onMeta(patch: Partial<CompileSettings>): void;
  pages: readonly MatterPage[];
  /** Given an update rather than a list, so a late hand-over of edited HTML cannot bring back a deleted page. */
  onPages(update: (pages: readonly MatterPage[]) => MatterPage[]): void;
  selectedId: string | null;
  onSelect(id: string | null): void;
  /** Hands the designer's edited HTML over to the pages at once, for a compile that cannot wait for a render. */
  designerRef: { current: (() => MatterPage | null) | null };
  cover: string | null;
  onCover(dataUrl: string | null): void;
}

const previewSizes = { small: 11, normal: 13.5, large: 17 } as const;

function Designer({ page, onChange, designerRef }: { page: MatterPage; onChange(page: MatterPage): void; designerRef: CompileMatterTabProps["designerRef"] }) {
  const preview = useRef<HTMLDivElement>(null);
  const latest = useRef(page);
  latest.current = page;
  const changed = useRef(onChange);
  changed.current = onChange;
  // The preview as the browser wrote out the page's HTML, which may differ from it only in form.
  const filled = useRef<{ from: string; html: string } | null>(null);
  const storeHtml = (element = preview.current): MatterPage | null => {
    if (!element) return null;
    const html = sanitizeHtml(element.innerHTML);
    if (html === latest.current.html) return latest.current;
    if (filled.current && filled.current.from === latest.current.html && filled.current.html === html) return latest.current;
    const page = { ...latest.current, html };
    changed.current(page);
    return page;
  };
  // The preview is filled once per page, from sanitised HTML only: the page can come from a project file.
  useEffect(() => {
    if (!preview.current) return;
    preview.current.innerHTML = sanitizeHtml(page.html);
    filled.current = { from: page.html, html: sanitizeHtml(preview.current.innerHTML) };
  }, [page.id]);
  useEffect(() => {
    // The element is kept here: its ref is cleared before this cleanup runs.
    const element = preview.current;
    designerRef.current = () => storeHtml(element);
    return () => {
      storeHtml(element);
      designerRef.current = null;
    };
  }, [page.id]);
  const format = (command: "bold" | "italic", label: ReactNode) => (
    <button
      type="button"
      className="rounded border border-card-border px-2 py-0.5 text-xs"
      onMouseDown={(event) => event.preventDefault()}
      onClick={() => {
        preview.current?.focus();
        document.execCommand(command);
      }}
    >
      {label}
    </button>
  );
  return (
    <div className="flex flex-col gap-2" data-matter-designer>
      <input
        aria-label="Page title"
        className="rounded border border-card-border bg-transparent px-2 py-1 text-sm"
        value={page.title}
        onChange={(event) => onChange({ ...page, title: event.target.value })}
      />
      <div className="flex flex-wrap items-center gap-1">
        {format("bold", <b>B</b>)}
        {format("italic", <i>I</i>)}
        <SegmentedChoice small value={page.align} options={[["center", "Centred"], ["left", "Left"]] as const} onChange={(align) => onChange({ ...page, align })} />
        <SegmentedChoice small value={page.vertical} options={[["middle", "Middle"], ["top", "Top"]] as const} onChange={(vertical) => onChange({ ...page, vertical })} />
        <SegmentedChoice small value={page.size} options={[["small", "S"], ["normal", "M"], ["large", "L"]] as const} onChange={(size) => onChange({ ...page, size })} />
      </div>
      <div className="flex h-[480px] w-[320px] flex-col border border-card-border bg-white p-6 text-black shadow" style={{ justifyContent: page.vertical === "middle" ? "center" : "flex-start" }}>
        <div
          ref={preview}
          data-matter-preview
          contentEditable
          suppressContentEditableWarning
          className="outline-none"
          style={{ fontFamily: "Georgia, serif", fontSize: previewSizes[page.size], lineHeight: 1.75, textAlign: page.align === "center" ? "center" : "left" }}
          onBlur={() => storeHtml()}
          onPaste={(event) => {
            const html = event.clipboardData.getData("text/html");
            const text = event.clipboardData.getData("text/plain");
            event.preventDefault();
            if (html) document.execCommand("insertHTML", false, cleanPastedHtml(html));
            else document.execCommand("insertText", false, text);
          }}
        />
      </div>
    </div>
  );
}

function PageList({
  kind,
  heading,
  pages,
  author,
  selectedId,
  onSelect,
  onPages,
}: {
  kind: MatterPage["kind"];
  heading: string;
  pages: readonly MatterPage[];
  author: string;
  selectedId: string | null;
  onSelect(id: string | null): void;
  onPages: CompileMatterTabProps["onPages"];
}) {
  const [adding, setAdding] = useState(false);
  const own = pages.filter((page) => page.kind === kind);
  const move = (page: MatterPage, step: -1 | 1) => {
    const other = own[own.indexOf(page) + step];
    if (!other) return;
    onPages((current) => current.map((p) => (p.id === page.id ? other : p.id === other.id ? page : p)));
  };
  return (
    <div data-matter-list={kind}>
      <div className="mb-1 flex items-center justify-between">
        <span className="text-xs font-semibold uppercase tracking-wide text-muted">{heading}</span>
        <span className="relative">
          <button type="button" className="text-xs text-navy" onClick={() => setAdding(!adding)}>
            + Add
          </button>
          {adding && (
            <span className="absolute right-0 z-10 mt-1 flex w-40 flex-col rounded border border-card-border bg-card-bg shadow">
              {matterPresets[kind].map((preset) => (
                <button
                  key={preset.label}
                  type="button"
                  className="px-2 py-1 text-left text-xs hover:bg-highlight"
                  onClick={() => {
                    const page: MatterPage = { id: newMatterPageId(), kind, ...preset.make(author) };
                    onPages((current) => [...current, page]);
                    onSelect(page.id);
                    setAdding(false);
                  }}
                >
                  {preset.label}
                </button>
              ))}
            </span>
          )}
        </span>
      </div>
      {own.length === 0 && <p className="text-xs text-muted">No pages yet.</p>}
      {own.map((page) => (
        <div key={page.id} className={`flex items-center gap-1 rounded px-1 text-sm ${page.id === selectedId ? "bg-highlight" : ""}`}>
          <button type="button" className="flex-1 truncate text-left" onClick={() => onSelect(page.id)}>
            {page.title || "Untitled page"}
          </button>
          <button type="button" aria-label="Move up" className="text-xs text-muted" onClick={() => move(page, -1)}>
            ▲
          </button>
          <button type="button" aria-label="Move down" className="text-xs text-muted" onClick={() => move(page, 1)}>
            ▼
          </button>
          <button
            type="button"
            aria-label="Delete page"
            className="text-xs text-muted"
            onClick={() => {
              if (page.id === selectedId) onSelect(null);
              onPages((current) => current.filter((p) => p.id !== page.id));
            }}
          >
            ✕
          </button>
        </div>
      ))}
    </div>
  );
}

export function CompileMatterTab(props: CompileMatterTabProps) {
  const { meta, pages, selectedId } = props;
  const [coverError, setCoverError] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  const selected = pages.find((page) => page.id === selectedId) ?? null;
  const field = (label: string, input: ReactNode) => (
    <label className="block text-xs">
      <span className="mb-0.5 block font-semibold">{label}</span>
      {input}
    </label>
  );
  const inputClass = "w-full rounded border border-card-border bg-transparent px-2 py-1 text-sm";
  return (
    <div className="flex gap-4">
      <div className="w-[300px] shrink-0 space-y-3">
        <div>
          <div className="text-xs font-semibold">Cover (EPUB)</div>
          <p className="text-xs text-muted">Embedded as the book cover e-readers show in their library. EPUB only: Word and plain text never include it.</p>
          {coverError && <p className="text-xs text-red-600">{coverError}</p>}
          {props.cover && <img src={props.cover} alt="EPUB cover preview" style={{ height: 130 }} className="my-1" />}
          <div className="flex gap-2">
            <button type="button" className="rounded border border-card-border px-2 py-0.5 text-xs" onClick={() => fileInput.current?.click()}>
              {props.cover ? "Replace image" : "Upload image"}
            </button>
            {props.cover && (
              <button type="button" className="text-xs text-muted underline" onClick={() => props.onCover(null)}>
                Remove
              </button>
            )}
          </div>
          <input
            ref={fileInput}
            type="file"
            accept="image/jpeg,image/png"
            className="hidden"
            data-compile-cover-input
            onChange={async (event) => {
              const file = event.target.files?.[0];
              event.target.value = "";
              if (!file) return;
              setCoverError(null);
              const result = await importCover(file);
              if ("error" in result) setCoverError(result.error);
              else props.onCover(result.dataUrl);
            }}
          />
        </div>
        {field("Title", <input className={inputClass} value={props.title} onChange={(event) => props.onTitle(event.target.value)} />)}
        {field("Author", <input className={inputClass} placeholder="Your name" value={meta.author} onChange={(event) => props.onMeta({ author: event.target.value })} />)}
        {field(
          "Contact block (title page, top left)",
          <textarea className={inputClass} rows={3} placeholder={"Name\nEmail\nPhone"} value={meta.contact} onChange={(event) => props.onMeta({ contact: event.target.value })} />,
        )}
        <PageList kind="front" heading="Front matter" pages={pages} author={meta.author} selectedId={selectedId} onSelect={props.onSelect} onPages={props.onPages} />
        <PageList kind="back" heading="Back matter" pages={pages} author={meta.author} selectedId={selectedId} onSelect={props.onSelect} onPages={props.onPages} />
        <p className="text-xs text-muted">Front pages appear before chapter one, back pages after THE END.</p>
      </div>
      <div className="flex-1">
        {selected ? (
          <Designer key={selected.id} page={selected} designerRef={props.designerRef} onChange={(page) => props.onPages((current) => current.map((p) => (p.id === page.id ? page : p)))} />
        ) : (
          <p className="text-sm text-muted">Select a page to design it, or add one.</p>
        )}
      </div>
    </div>
  );
}
