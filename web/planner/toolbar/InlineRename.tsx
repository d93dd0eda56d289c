// A name field that commits on Enter or when it loses the focus, and is
// abandoned on Escape (the blur that follows commits nothing).

import { useRef, useState } from "react";

export interface InlineRenameProps {
  initial: string;
  label: string;
  onCommit: (text: string) => void;
  onDone: () => void;
}

export function InlineRename({ initial, label, onCommit, onDone }: InlineRenameProps) {
  const [text, setText] = useState(initial);
  const finished = useRef(false);
  const finish = (commit: boolean) => {
    if (finished.current) return;
    finished.current = true;
    if (commit) onCommit(text);
    onDone();
  };
  return (
    <input
      autoFocus
      aria-label={label}
      value={text}
      className="min-w-0 flex-1 rounded border border-card-border bg-card-bg px-1.5 py-0.5 text-sm"
      onChange={(event) => setText(event.target.value)}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        if (event.key === "Enter") finish(true);
        else if (event.key === "Escape") {
          event.stopPropagation();
          finish(false);
        }
      }}
    />
  );
}
