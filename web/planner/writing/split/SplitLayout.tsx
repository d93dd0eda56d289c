import { useState, type CSSProperties, type ReactNode } from "react";
import { GutterHint, gutterAt, SplitPane, SplitPicker } from "./SplitPane";
import type { NavBeatRef, SplitSide, SplitView } from "./useSplitView";
import "./split.css";

export interface SplitLayoutProps {
  split: SplitView;
  /** The beats of the board; without them (or a way to build a request) there is no split. */
  navSeq?: readonly NavBeatRef[];
  enabled: boolean;
  /** The main pane's beat, left out of the picker. */
  open: { slotIdx: number; stackIdx: number };
  editorClassName: string;
  editorStyle: CSSProperties;
  children: ReactNode;
}

/** The writing column with the split's picker or second pane on one side, and the gutter hint. */
export function SplitLayout({ split, navSeq, enabled, open, editorClassName, editorStyle, children }: SplitLayoutProps) {
  const [hint, setHint] = useState<{ side: SplitSide; left: number } | null>(null);
  const { state } = split;
  const side = state.kind === "closed" ? null : state.side;
  const extra =
    state.kind === "picker" ? (
      <SplitPicker beats={navSeq ?? []} open={open} side={state.side} split={split} />
    ) : state.kind === "open" ? (
      <SplitPane split={split} title={state.request.title ?? ""} chapterTag={state.request.chapterTag ?? null} editorClassName={editorClassName} editorStyle={editorStyle} />
    ) : null;
  const onMove = (event: React.MouseEvent<HTMLDivElement>) => {
    if (!enabled || state.kind !== "closed" || !navSeq) return setHint(null);
    const page = event.currentTarget.querySelector("[data-beat-editor]");
    if (!page) return;
    setHint(gutterAt(event.clientX, event.currentTarget.getBoundingClientRect(), page.getBoundingClientRect()));
  };
  return (
    <div className="relative flex min-h-0 flex-1" onMouseMove={onMove} onMouseLeave={() => setHint(null)} data-writing-column>
      {side === "left" && extra}
      {children}
      {side === "right" && extra}
      {hint && state.kind === "closed" && (
        <GutterHint
          side={hint.side}
          left={hint.left}
          onOpen={() => {
            setHint(null);
            split.openPicker(hint.side);
          }}
        />
      )}
    </div>
  );
}
