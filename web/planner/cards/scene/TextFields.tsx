import { useLayoutEffect, useRef, type CSSProperties, type RefObject } from "react";
import { useDebouncedText } from "./useDebouncedText";

const withoutLineBreaks = (text: string) => text.replace(/[\r\n]+/g, "");

/** What a title field that was taken away while it had the focus hands on. */
interface HandedFocus {
  slotKey: string;
  text: string;
  start: number | null;
  end: number | null;
}

let handed: HandedFocus | null = null;

/**
 * A slot's view can be drawn anew under the writer's hands (an empty cell
 * that has become a card, a card given a new identity). A title field taken
 * away while it has the focus hands the focus, the caret and its text to the
 * title field drawn for the same slot in the same commit, so every key typed
 * next goes on into the slot's title. What no field takes in that commit is
 * dropped.
 */
function useHandedFocus(input: RefObject<HTMLInputElement | null>, slotKey: string, take: (text: string) => void) {
  const key = useRef(slotKey);
  key.current = slotKey;
  const taker = useRef(take);
  taker.current = take;
  useLayoutEffect(() => {
    const field = input.current;
    const given = handed;
    if (field && given && given.slotKey === key.current) {
      handed = null;
      if (field.value !== given.text) {
        field.value = given.text;
        taker.current(given.text);
      }
      field.focus();
      field.setSelectionRange(given.start, given.end);
    }
    return () => {
      if (!field || field.ownerDocument.activeElement !== field) return;
      handed = { slotKey: key.current, text: field.value, start: field.selectionStart, end: field.selectionEnd };
      queueMicrotask(() => (handed = null));
    };
  }, [input]);
}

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
  const input = useRef<HTMLInputElement>(null);
  useHandedFocus(input, slotKey, edit);
  return (
    <input
      ref={input}
      aria-label={ariaLabel}
      className={`w-full min-w-0 bg-transparent outline-none placeholder:text-current placeholder:opacity-40 ${className ?? ""}`}
      style={style}
      placeholder={placeholder}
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
export function ShellTitleField({ value, onChange, placeholder, slotKey }: { value: string; onChange: (text: string) => void; placeholder: string; slotKey: string }) {
  const input = useRef<HTMLInputElement>(null);
  useHandedFocus(input, slotKey, onChange);
  return (
    <input
      ref={input}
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
