// The beat writer's formatting rows: character and paragraph formats, lists,
// the spell check, the word count and the beat's target; in script mode a
// second row of the screenplay's block kinds.

import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { wordCountLabel } from "./recount";
import type { EditorCommands } from "./useEditorCommands";

export interface ToolButtonStyle {
  button: string;
  pressed(on: boolean): string;
}

interface FormatRowProps extends ToolButtonStyle {
  commands: EditorCommands;
  words: number;
  spellPanelOpen: boolean;
  onSpellCheck(): void;
  request: BeatWriterRequest;
  targetText: string;
  onTargetText(text: string): void;
  onStoreTarget(): void;
  onFormatLeave(): void;
}

const formatButtons: readonly (readonly [label: string, title: string, command: string, value?: string])[] = [
  ["⯇", "Align left (⌘⇧L)", "justifyLeft"],
  ["≡", "Align centre (⌘⇧E)", "justifyCenter"],
  ["⯈", "Align right (⌘⇧R)", "justifyRight"],
  ["H1", "Heading (⌘⌥1)", "formatBlock", "h2"],
  ["H2", "Sub-heading (⌘⌥2)", "formatBlock", "h3"],
  ["¶", "Normal paragraph (⌘⌥0)", "formatBlock", "p"],
  ["Ch", "Chapter title — centred, uppercase (⌘⌥3)", "formatBlock", "h1"],
  ["• List", "Bullet list", "insertUnorderedList"],
  ["1. List", "Numbered list", "insertOrderedList"],
];

const keepSelection = (event: { preventDefault(): void }) => event.preventDefault();

export function FormatRow(props: FormatRowProps) {
  const { button, pressed, commands, request } = props;
  const { formats, format } = commands;
  const showTarget = !!request.onWordCountTargetChange || !!request.wordCountTarget;
  return (
    <div className="flex flex-wrap items-center gap-1 px-4 pt-1" data-format-row onMouseLeave={props.onFormatLeave}>
      <button type="button" className={button + pressed(formats.bold)} title="Bold (⌘B)" onMouseDown={keepSelection} onClick={() => format("bold")}>
        B
      </button>
      <button type="button" className={button + pressed(formats.italic)} title="Italic (⌘I)" onMouseDown={keepSelection} onClick={() => format("italic")}>
        I
      </button>
      <button type="button" className={button + pressed(formats.underline)} title="Underline (⌘U)" onMouseDown={keepSelection} onClick={() => format("underline")}>
        U
      </button>
      {formatButtons.map(([label, title, command, value]) => (
        <button key={label} type="button" className={button} title={title} onMouseDown={keepSelection} onClick={() => format(command, value)}>
          {label}
        </button>
      ))}
      <button type="button" className={button + pressed(props.spellPanelOpen)} onMouseDown={keepSelection} onClick={props.onSpellCheck}>
        Spell check
      </button>
      <span className="ml-auto text-xs opacity-70" data-word-count>
        {wordCountLabel(props.words)}
      </span>
      {showTarget && (
        <input
          className="w-14 rounded border border-black/10 bg-transparent px-1 text-xs"
          placeholder="—"
          title="Target word count"
          value={props.targetText}
          readOnly={!request.onWordCountTargetChange}
          onChange={(event) => props.onTargetText(event.target.value)}
          onBlur={props.onStoreTarget}
          onKeyDown={(event) => {
            if (event.key === "Enter") event.currentTarget.blur();
            if (event.key === "Escape") {
              event.stopPropagation();
              event.preventDefault();
              props.onTargetText(request.wordCountTarget ? String(request.wordCountTarget) : "");
            }
          }}
        />
      )}
    </div>
  );
}

const scriptBlocks = [
  ["SLUG", "Scene heading (INT./EXT.) — ⌘⇧1", "s-slug"],
  ["Action", "Action / description — ⌘⇧2", "s-action"],
  ["CHAR", "Character name — ⌘⇧3", "s-char"],
  ["Dial", "Dialogue — ⌘⇧4", "s-dial"],
  ["(Paren)", "Parenthetical — ⌘⇧5", "s-paren"],
  ["TRANS", "Transition — ⌘⇧6", "s-trans"],
] as const;

export function ScriptRow({ button, commands }: { button: string; commands: EditorCommands }) {
  return (
    <div className="flex flex-wrap items-center gap-1 px-4 pt-1 text-xs" data-script-row>
      {scriptBlocks.map(([label, title, className]) => (
        <button key={className} type="button" className={button} title={title} onMouseDown={keepSelection} onClick={() => commands.toggleScriptClass(className)}>
          {label}
        </button>
      ))}
      <span className="opacity-60">Tab cycles · ⌘⇧1-6 direct</span>
    </div>
  );
}
