import { useEffect, useRef, useState, type ReactNode } from "react";
import { StagePill } from "../widgets/StagePill";
import { ShellTitleField } from "./TextFields";
import type { HostProps } from "./sceneCardProps";

interface EmptyShellProps {
  host: HostProps;
  slotKey: string;
  numberLabel: ReactNode;
  title: string;
  beatDesc: string;
  status: string | null | undefined;
  isTemplateStart: boolean;
  isOver: boolean;
  obsidian: boolean;
  stageTour: string | undefined;
}

/** An empty slot: a dashed outline with its number, stage, title and guidance. */
export function EmptyShell({ host, slotKey, numberLabel, title, beatDesc, status, isTemplateStart, isOver, obsidian, stageTour }: EmptyShellProps) {
  const { local, edit } = useSentText(title, (text) => host().onTitleChange?.(text));
  if (isOver) {
    return <div className="flex h-full min-h-[120px] items-center justify-center text-xs font-semibold text-muted">Drop here</div>;
  }
  return (
    <div className="flex flex-col gap-1 p-2">
      <div className="flex items-center gap-1.5 text-[10px]">
        <span className="font-mono font-semibold opacity-90">{numberLabel}</span>
        <span className="opacity-40">·</span>
        <StagePill variant="block" status={status} onSet={(stage) => host().onSetStatus?.(stage)} isObsidian={obsidian} dataTour={stageTour} />
        {isTemplateStart && <span className="font-semibold text-accent-blue">▸ start</span>}
        <span className="flex-1" />
        <button
          type="button"
          title="Remove this beat"
          className="opacity-0 transition-opacity group-hover:opacity-100 focus:opacity-100"
          onClick={(event) => (event.stopPropagation(), host().onDeleteShell?.())}
        >
          ✕
        </button>
      </div>
      <ShellTitleField value={local} placeholder="beat title…" slotKey={slotKey} onChange={edit} />
      {beatDesc && <div className="text-[10px] leading-snug text-muted">{beatDesc}</div>}
    </div>
  );
}

/**
 * A local copy of a text whose every edit is sent at once. The copy follows
 * the property when it changes from elsewhere (an undo), but not when the
 * property only echoes an earlier edit of this field: an echo that comes
 * late must not take back the keys typed after it.
 */
function useSentText(value: string, send: (text: string) => void) {
  const [local, setLocal] = useState(value);
  // The edits sent since the property last caught up with this field.
  const sent = useRef<string[]>([]);
  useEffect(() => {
    const waiting = sent.current;
    if (waiting.length > 0 && waiting[waiting.length - 1] === value) {
      sent.current = [];
    } else if (!waiting.includes(value)) {
      sent.current = [];
      setLocal(value);
    }
  }, [value]);
  const edit = (text: string) => {
    sent.current.push(text);
    setLocal(text);
    send(text);
  };
  return { local, edit };
}
