// A formatted (HTML) note edited in place, as the stack popup shows it: its
// paragraphs and emphasis on screen, every edit written back through the
// notes' sanitiser with the beat's marker kept, so its versions still follow
// it. The field is filled when it is first shown and again only when the note
// changes from elsewhere (an undo), so typing never moves the caret.

import { useLayoutEffect, useRef, type ClipboardEvent } from "react";
import { beatIdForNote, editorHtmlForNote, noteFromEditor } from "../../board/beatNote";
import { cleanPastedHtml } from "../../text/pastedHtml";
import { sanitizeHtml } from "../../text/sanitizeHtml";

export interface FormattedNoteFieldProps {
  note: string;
  onChange(note: string): void;
  className?: string;
}

function runCommand(command: string, value?: string): void {
  try {
    document.execCommand(command, false, value);
  } catch {
    // A command the web view refuses changes nothing.
  }
}

export function FormattedNoteField({ note, onChange, className = "" }: FormattedNoteFieldProps) {
  const field = useRef<HTMLDivElement>(null);
  const sent = useRef<string | null>(null);
  const beatId = useRef(beatIdForNote(note));

  useLayoutEffect(() => {
    if (note === sent.current || !field.current) return;
    beatId.current = beatIdForNote(note);
    field.current.innerHTML = editorHtmlForNote(note);
  }, [note]);

  const send = () => {
    if (!field.current) return;
    const next = noteFromEditor(sanitizeHtml(field.current.innerHTML), beatId.current);
    sent.current = next;
    onChange(next);
  };

  const paste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    const html = event.clipboardData.getData("text/html");
    if (html) runCommand("insertHTML", cleanPastedHtml(html));
    else runCommand("insertText", event.clipboardData.getData("text/plain"));
    send();
  };

  return (
    <div
      ref={field}
      role="textbox"
      aria-multiline="true"
      aria-label="Notes"
      data-formatted-note
      contentEditable
      suppressContentEditableWarning
      spellCheck
      className={`max-h-40 overflow-y-auto outline-none [&_p]:mb-1 ${className}`}
      onFocus={() => runCommand("defaultParagraphSeparator", "p")}
      onInput={send}
      onPaste={paste}
      // Selecting text in the note must not drag the card it sits on.
      onDragStart={(event) => event.stopPropagation()}
    />
  );
}
