import type { ClipboardEvent, CSSProperties } from "react";
import { cleanPastedHtml } from "../../text/pastedHtml";
import type { NavBeatRef, SplitSide, SplitView } from "./useSplitView";

const pasteClean = (event: ClipboardEvent<HTMLDivElement>) => {
  event.preventDefault();
  const html = event.clipboardData.getData("text/html");
  const text = event.clipboardData.getData("text/plain");
  try {
    if (html) document.execCommand("insertHTML", false, cleanPastedHtml(html));
    else document.execCommand("insertText", false, text);
  } catch {
    // A command the web view refuses changes nothing.
  }
};

/** The beats the split can open: every beat but the one in the main pane. */
export function SplitPicker({ beats, open, side, split }: { beats: readonly NavBeatRef[]; open: { slotIdx: number; stackIdx: number }; side: SplitSide; split: SplitView }) {
  const shown = beats.filter((b) => !(b.slotIdx === open.slotIdx && b.stackIdx === open.stackIdx));
  return (
    <div className="flex w-72 shrink-0 flex-col border-black/10 text-sm" style={{ [side === "left" ? "borderRight" : "borderLeft"]: "1px solid rgba(0,0,0,0.1)" }} data-split-picker>
      <div className="flex h-9 items-center px-3">
        <span className="flex-1 font-semibold">Choose a scene to open</span>
        <button type="button" className="rounded px-1 hover:bg-black/10" title="Close" onClick={split.close}>
          ✕
        </button>
      </div>
      <ul className="min-h-0 flex-1 overflow-auto">
        {shown.map((beat) => (
          <li key={`${beat.slotIdx}:${beat.stackIdx}`}>
            <button
              type="button"
              className={`flex w-full gap-2 px-3 py-1 text-left hover:bg-black/5 ${beat.stackIdx >= 0 ? "pl-8" : ""}`}
              onClick={() => split.choose(beat, side)}
              data-split-beat
            >
              <span className="opacity-50">{beat.stackIdx >= 0 ? `${beat.slotIdx + 1}.${beat.stackIdx + 1}` : beat.slotIdx + 1}</span>
              <span className="truncate">{beat.title || "Untitled"}</span>
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}

/** The second beat, editable beside the first; written back when the split closes. */
export function SplitPane({ split, title, chapterTag, editorClassName, editorStyle }: { split: SplitView; title: string; chapterTag: string | null; editorClassName: string; editorStyle: CSSProperties }) {
  return (
    <div className="flex min-w-0 flex-1 flex-col border-x border-black/10" data-split-pane>
      <div className="flex h-9 shrink-0 items-center gap-2 px-3 text-sm">
        <span className="truncate font-semibold">{title || "Scene"}</span>
        {chapterTag && <span className="text-xs uppercase opacity-60">{chapterTag}</span>}
        <span className="flex-1" />
        <button type="button" className="rounded px-1 hover:bg-black/10" title="Close split pane" onClick={split.close}>
          ✕
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-auto px-4 py-4">
        <div
          ref={split.paneRef}
          contentEditable
          suppressContentEditableWarning
          role="textbox"
          aria-multiline="true"
          aria-label="Split pane text"
          data-placeholder="Start writing…"
          className={`${editorClassName} bw-split-editor outline-none`}
          style={{ ...editorStyle, minHeight: "100%" }}
          onPaste={pasteClean}
        />
      </div>
    </div>
  );
}

/** The hint in a wide empty gutter beside the page that opens the picker on that side. */
export function GutterHint({ side, left, onOpen }: { side: SplitSide; left: number; onOpen: () => void }) {
  return (
    <button
      type="button"
      className="absolute top-1/2 z-10 -translate-x-1/2 -translate-y-1/2 rounded-full bg-black/60 px-3 py-1 text-xs text-white"
      style={{ left }}
      title={`Split View — open a second scene on the ${side}`}
      onClick={onOpen}
      data-gutter-hint={side}
    >
      Split View
    </button>
  );
}

/** Which side's gutter the pointer is in: more than 4 px outside the page, in a gutter at least 90 px wide; with where its centre is. */
export function gutterAt(pointerX: number, column: DOMRect, page: DOMRect): { side: SplitSide; left: number } | null {
  const leftGutter = page.left - column.left;
  const rightGutter = column.right - page.right;
  if (pointerX < page.left - 4 && leftGutter >= 90) return { side: "left", left: leftGutter / 2 };
  if (pointerX > page.right + 4 && rightGutter >= 90) return { side: "right", left: page.right - column.left + rightGutter / 2 };
  return null;
}
