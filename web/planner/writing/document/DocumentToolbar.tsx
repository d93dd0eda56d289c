// The manuscript's toolbar: back to the planner, formatting of the page
// with the caret, the display switches, type size and line spacing, find,
// the beat filter, and the exports.

import type { ReactNode } from "react";

export type FormatCommand = "bold" | "italic" | "underline" | "heading" | "paragraph";

export interface DocumentToolbarProps {
  dark: boolean;
  titlesShown: boolean;
  focus: boolean;
  typewriter: boolean;
  findOpen: boolean;
  fontSize: number;
  lineSpacing: number;
  filterActive: boolean;
  hidden: boolean;
  onFormat(command: FormatCommand): void;
  onToggleTitles(): void;
  onToggleDark(): void;
  onToggleFocus(): void;
  onToggleTypewriter(): void;
  onToggleFind(): void;
  onFontSize(direction: 1 | -1): void;
  onLineSpacing(direction: 1 | -1): void;
  onOpenFilter?: () => void;
  sceneInfoOpen?: boolean;
  /** Given while the page offers the scene information panel. */
  onToggleSceneInfo?: () => void;
  sprintOpen?: boolean;
  /** Given while the page has a sprint timer. */
  onToggleSprint?: () => void;
  onExportOpml(): void;
  onExportMarkdown(): void;
  onCompile?: () => void;
  onClose(): void;
}

export function DocumentToolbar(props: DocumentToolbarProps) {
  const { dark } = props;
  const base = `whitespace-nowrap rounded px-1.5 py-1 text-sm ${dark ? "hover:bg-slate-700" : "hover:bg-slate-100"}`;
  const on = dark ? "bg-indigo-800 text-white" : "bg-indigo-100 text-indigo-900";
  const button = (label: ReactNode, onClick: () => void, options: { title?: string; pressed?: boolean; keepCaret?: boolean } = {}) => (
    <button
      type="button"
      title={options.title}
      aria-pressed={options.pressed}
      className={`${base} ${options.pressed ? on : ""}`}
      // Formatting acts on the page with the caret, so the press must not take the focus.
      onMouseDown={options.keepCaret ? (event) => event.preventDefault() : undefined}
      onClick={onClick}
    >
      {label}
    </button>
  );
  const format = (label: ReactNode, command: FormatCommand) => button(label, () => props.onFormat(command), { keepCaret: true });
  return (
    <div
      data-doc-toolbar
      className={`flex h-16 shrink-0 items-center gap-2 border-b px-4 transition-opacity ${props.hidden ? "pointer-events-none opacity-0" : ""} ${dark ? "border-slate-700 bg-slate-900" : "border-slate-200 bg-white"}`}
    >
      {button("Planner", props.onClose)}
      <div className="flex flex-1 flex-wrap items-center justify-center gap-0.5">
        {format(<b>B</b>, "bold")}
        {format(<i>I</i>, "italic")}
        {format(<u>U</u>, "underline")}
        {format("H2", "heading")}
        {format("¶", "paragraph")}
        {button("Beat titles", props.onToggleTitles, { pressed: props.titlesShown })}
        {button(dark ? "🌙" : "☀", props.onToggleDark)}
        {button("Focus", props.onToggleFocus, { pressed: props.focus })}
        <span className="flex items-center gap-1">
          {button("−", () => props.onFontSize(-1), { title: "Smaller text" })}
          <span data-doc-font-size className="text-sm tabular-nums">{props.fontSize}</span>
          {button("+", () => props.onFontSize(1), { title: "Larger text" })}
        </span>
        <span className="flex items-center gap-1">
          <span aria-hidden>≡</span>
          {button("−", () => props.onLineSpacing(-1), { title: "Tighter lines" })}
          <span data-doc-line-spacing className="text-sm tabular-nums">{props.lineSpacing.toFixed(1)}</span>
          {button("+", () => props.onLineSpacing(1), { title: "Looser lines" })}
        </span>
        {button("Find", props.onToggleFind, { pressed: props.findOpen })}
        {props.onOpenFilter && button("Filter", props.onOpenFilter, { title: "Filter beats", pressed: props.filterActive })}
        {button("Typewriter", props.onToggleTypewriter, { title: "Typewriter mode — keeps the active beat centred as you write", pressed: props.typewriter })}
        {props.onToggleSceneInfo &&
          button("Scene info", props.onToggleSceneInfo, { title: "Scene info panel — notes and scene context for the beat you're writing", pressed: props.sceneInfoOpen })}
        {props.onToggleSprint && button("⏱ Sprint", props.onToggleSprint, { title: "Sprint timer", pressed: props.sprintOpen })}
      </div>
      <span className={`text-xs uppercase tracking-wide ${dark ? "text-slate-400" : "text-slate-500"}`}>Export</span>
      {props.onCompile &&
        button(
          <span className="flex flex-col leading-tight">
            <span>Compile</span>
            <span className="text-[10px] opacity-80">Word · EPUB</span>
          </span>,
          props.onCompile,
          { title: "Compile a submission-ready manuscript (Word, EPUB or plain text)" },
        )}
      {button(
        <span className="flex flex-col leading-tight">
          <span>OPML</span>
          <span className="text-[10px] opacity-80">Scrivener</span>
        </span>,
        props.onExportOpml,
        { title: "Export to Scrivener via OPML" },
      )}
      {button(
        <span className="flex flex-col leading-tight">
          <span>MD</span>
          <span className="text-[10px] opacity-80">Markdown</span>
        </span>,
        props.onExportMarkdown,
        { title: "Export as Markdown" },
      )}
      {button("×", props.onClose, { title: "Close" })}
    </div>
  );
}
