import type { CSSProperties } from "react";
import { useDebouncedText } from "./useDebouncedText";

const withoutLineBreaks = (text: string) => text.replace(/[\r\n]+/g, "");

interface DebouncedFieldProps {
  value: string;
  /** The card's current callback for this field. */
  send: () => ((text: string) => void) | undefined;
  slotKey: string;
  cardKey: string;
  placeholder: string;
  className?: string;
  style?: CSSProperties;
  ariaLabel: string;
}

/** A one-line title whose edits reach the page 400 ms after the last keystroke; Enter ends editing. */
export function TitleField({ value, send, slotKey, cardKey, placeholder, className, style, ariaLabel }: DebouncedFieldProps) {
  const { local, edit, flush } = useDebouncedText(value, send, slotKey, cardKey);
  return (
    <input
      aria-label={ariaLabel}
      className={`w-full min-w-0 text-ellipsis bg-transparent outline-none placeholder:text-current placeholder:opacity-40 ${className ?? ""}`}
      style={style}
      placeholder={placeholder}
      title={local || undefined}
      value={local}
      draggable={false}
      onChange={(event) => edit(withoutLineBreaks(event.target.value))}
      onBlur={flush}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === "Enter") event.currentTarget.blur();
      }}
      onMouseDown={(event) => event.stopPropagation()}
    />
  );
}

interface NotesFieldProps extends DebouncedFieldProps {
  readOnly?: boolean;
  readOnlyHint?: string;
  rows?: number;
  dataTour?: string;
}

/** A multi-line field (synopsis, caption, notes) with the same delivery as the title. */
export function NotesField({
  value,
  send,
  slotKey,
  cardKey,
  placeholder,
  className,
  style,
  ariaLabel,
  readOnly,
  readOnlyHint,
  rows = 3,
  dataTour,
}: NotesFieldProps) {
  const { local, edit, flush } = useDebouncedText(value, send, slotKey, cardKey);
  return (
    <textarea
      aria-label={ariaLabel}
      data-tour={dataTour}
      rows={rows}
      readOnly={readOnly}
      title={readOnly ? readOnlyHint : undefined}
      className={`w-full min-w-0 resize-none bg-transparent text-[11px] leading-snug outline-none placeholder:text-current placeholder:opacity-40 ${className ?? ""}`}
      style={style}
      placeholder={placeholder}
      value={local}
      draggable={false}
      onChange={(event) => !readOnly && edit(event.target.value)}
      onBlur={flush}
      onKeyDown={(event) => event.stopPropagation()}
      onMouseDown={(event) => event.stopPropagation()}
    />
  );
}

/** The empty shell's title: every keystroke is sent at once. */
export function ShellTitleField({ value, onChange, placeholder }: { value: string; onChange: (text: string) => void; placeholder: string }) {
  return (
    <input
      aria-label="Beat title"
      className="w-full min-w-0 bg-transparent text-xs font-semibold outline-none placeholder:opacity-40"
      placeholder={placeholder}
      value={value}
      onChange={(event) => onChange(withoutLineBreaks(event.target.value))}
      onKeyDown={(event) => {
        event.stopPropagation();
        if (event.key === "Enter") event.currentTarget.blur();
      }}
      onMouseDown={(event) => event.stopPropagation()}
    />
  );
}
