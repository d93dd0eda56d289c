// One beat's editable page in the manuscript. The page is filled from the
// beat's note once, when it is first shown; after that the page owns its
// text and the manuscript reads it back on save, so a redraw never moves the
// caret or drops what is being typed.

import { memo, useLayoutEffect, useRef, type ClipboardEvent } from "react";
import { editorHtmlForNote } from "../../board/beatNote";
import { cleanPastedHtml } from "../../text/pastedHtml";

export interface BeatPageProps {
  pageKey: string;
  /** The note the page is filled with when it is first shown. */
  note: string;
  fontSize: number;
  lineSpacing: number;
  dark: boolean;
  /** The page's element when it is shown, null when it goes. */
  onElement(pageKey: string, element: HTMLDivElement | null): void;
  onInput(pageKey: string): void;
  onFocus(pageKey: string): void;
}

function runCommand(command: string, value?: string): boolean {
  try {
    return document.execCommand(command, false, value);
  } catch {
    return false;
  }
}

function BeatPageView({ pageKey, note, fontSize, lineSpacing, dark, onElement, onInput, onFocus }: BeatPageProps) {
  const ref = useRef<HTMLDivElement>(null);
  const firstNote = useRef(note);

  useLayoutEffect(() => {
    const element = ref.current!;
    element.innerHTML = editorHtmlForNote(firstNote.current);
    onElement(pageKey, element);
    return () => onElement(pageKey, null);
  }, [pageKey, onElement]);

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    const html = event.clipboardData.getData("text/html");
    const text = event.clipboardData.getData("text/plain");
    if (html) runCommand("insertHTML", cleanPastedHtml(html));
    else runCommand("insertText", text);
    onInput(pageKey);
  };

  return (
    <div
      ref={ref}
      data-doc-page={pageKey}
      contentEditable
      suppressContentEditableWarning
      spellCheck
      className={`min-h-[40px] rounded outline-none ${dark ? "caret-slate-100" : "caret-slate-800"}`}
      style={{ fontFamily: "Georgia, serif", fontSize, lineHeight: lineSpacing }}
      onInput={() => onInput(pageKey)}
      onPaste={onPaste}
      onFocus={() => {
        // Blocks made on Enter are paragraphs, as in every note; the engine makes divs otherwise.
        runCommand("defaultParagraphSeparator", "p");
        onFocus(pageKey);
      }}
    />
  );
}

/** A page redraws for its looks only; its text after the first fill is its own. */
export const BeatPage = memo(BeatPageView, (before, after) =>
  before.pageKey === after.pageKey &&
  before.fontSize === after.fontSize &&
  before.lineSpacing === after.lineSpacing &&
  before.dark === after.dark &&
  before.onElement === after.onElement &&
  before.onInput === after.onInput &&
  before.onFocus === after.onFocus,
);
