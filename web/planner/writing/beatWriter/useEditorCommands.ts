// What the beat writer's editor does with a key, a paste or a button of the
// formatting rows: the web view's formatting commands, the script mode's
// block classes, smart quotes and em dashes, and the bold, italic and
// underline state the formatting row shows.

import { useState, type ClipboardEvent, type KeyboardEvent, type RefObject } from "react";
import { cleanPastedHtml } from "../../text/pastedHtml";
import { runCommand, type WriterModes } from "./editorCommands";
import { cycledClass, editingAction, smartQuoteFor, toggledClass, type EditingAction, type ScreenplayClass } from "./editingKeys";
import { caretBlock, previousCharIsHyphen, textBeforeCaret } from "./editorCaret";
import { countKey, countPaste, type WritingSession } from "./writingSession";

interface EditorCommandsOptions {
  modes: WriterModes;
  setStyle(next: WriterModes): void;
  smartQuotes: boolean;
  toggleFind(): void;
  /** The session the writing record counts keys and pastes in, when one runs. */
  session: RefObject<WritingSession | null>;
  onEdited(): void;
}

export function useEditorCommands(editorRef: RefObject<HTMLDivElement | null>, options: EditorCommandsOptions) {
  const { modes, setStyle, onEdited, session } = options;
  const [formats, setFormats] = useState({ bold: false, italic: false, underline: false });

  // Asked after every key; the writer is drawn again only when a state changed.
  const refreshFormats = () => {
    const next = {
      bold: document.queryCommandState?.("bold") ?? false,
      italic: document.queryCommandState?.("italic") ?? false,
      underline: document.queryCommandState?.("underline") ?? false,
    };
    setFormats((shown) => (shown.bold === next.bold && shown.italic === next.italic && shown.underline === next.underline ? shown : next));
  };

  const format = (command: string, value?: string) => {
    editorRef.current?.focus();
    runCommand(command, value);
    refreshFormats();
    onEdited();
  };

  const setBlockClass = (className: (current: string) => string) => {
    const editor = editorRef.current;
    if (!editor) return;
    const block = caretBlock(editor);
    if (!block) return;
    const next = className(block.getAttribute("class") ?? "");
    if (next) block.setAttribute("class", next);
    else block.removeAttribute("class");
    onEdited();
  };

  const perform = (action: EditingAction) => {
    const editor = editorRef.current!;
    switch (action.kind) {
      case "emDash": {
        const selection = window.getSelection();
        const node = selection?.anchorNode;
        if (selection && node && selection.anchorOffset > 0) selection.modify?.("extend", "backward", "character");
        else runCommand("delete");
        runCommand("insertText", "—");
        return onEdited();
      }
      case "smartQuote": {
        const selection = window.getSelection();
        if (selection && !selection.isCollapsed) runCommand("delete");
        runCommand("insertText", smartQuoteFor(textBeforeCaret(editor)));
        return onEdited();
      }
      case "toggleFind":
        return options.toggleFind();
      case "bookMode":
        return setStyle({ book: !modes.book, script: false });
      case "scriptMode":
        return setStyle({ book: false, script: !modes.script });
      case "align":
        return format(action.command);
      case "block":
        return format("formatBlock", action.format);
      case "scriptClass":
        return setBlockClass((current) => toggledClass(current, action.className));
      case "cycleClass":
        return setBlockClass((current) => cycledClass(current, action.step));
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (session.current) countKey(session.current, event.key, Date.now());
    const editor = editorRef.current;
    if (!editor) return;
    const action = editingAction(event, {
      scriptMode: modes.script,
      smartQuotes: options.smartQuotes,
      afterHyphen: event.key === "-" && previousCharIsHyphen(editor),
    });
    if (!action) return;
    event.preventDefault();
    perform(action);
  };

  const onPaste = (event: ClipboardEvent<HTMLDivElement>) => {
    event.preventDefault();
    const html = event.clipboardData.getData("text/html");
    const text = event.clipboardData.getData("text/plain");
    if (session.current) countPaste(session.current, text);
    if (html) runCommand("insertHTML", cleanPastedHtml(html));
    else runCommand("insertText", text);
    onEdited();
  };

  const toggleScriptClass = (className: ScreenplayClass) => setBlockClass((current) => toggledClass(current, className));

  return { formats, refreshFormats, format, toggleScriptClass, onKeyDown, onPaste };
}

export type EditorCommands = ReturnType<typeof useEditorCommands>;
