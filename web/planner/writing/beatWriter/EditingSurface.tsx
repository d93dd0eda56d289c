// The beat writer's editing surface: the editable prose of the beat, in the
// board's writing mode and the writer's surface, or the tracked changes in
// its place, with the split view's second beat beside it.

import type { CSSProperties, MouseEventHandler, RefObject } from "react";
import { SplitLayout } from "../split/SplitLayout";
import type { NavBeatRef, SplitView } from "../split/useSplitView";
import type { WritingSurface } from "../settings/useWritingSurface";
import { ChangesView } from "../versions/ChangesView";
import type { TrackedChanges } from "../versions/trackChanges";
import type { WriterModes } from "./editorCommands";
import type { EditorCommands } from "./useEditorCommands";

interface EditingSurfaceProps {
  editorRef: RefObject<HTMLDivElement | null>;
  modes: WriterModes;
  surface: WritingSurface;
  editorFont: CSSProperties;
  empty: boolean;
  changes: TrackedChanges | null;
  commands: EditorCommands;
  split: SplitView;
  navSeq?: readonly NavBeatRef[];
  splitEnabled: boolean;
  open: { slotIdx: number; stackIdx: number };
  onInput(): void;
  onMouseDown: MouseEventHandler<HTMLDivElement>;
  onContextMenu: MouseEventHandler<HTMLDivElement>;
}

export function EditingSurface(props: EditingSurfaceProps) {
  const { modes, surface, editorFont, changes, commands } = props;
  const modeClasses = `${modes.book ? "book-mode" : ""} ${modes.script ? "script-mode" : ""}`;
  return (
    <SplitLayout
      split={props.split}
      navSeq={props.navSeq}
      enabled={props.splitEnabled}
      open={props.open}
      editorClassName={`bw-editor mx-auto max-w-[46rem] px-10 py-8 ${modeClasses}`}
      editorStyle={editorFont}
    >
      <div
        className="relative min-h-0 min-w-0 flex-1 overflow-auto px-4 py-4"
        style={{ background: surface.look.column, ["--bw-surface-text" as string]: surface.look.text ?? undefined }}
        data-surface-text={surface.look.text ? surface.surface : undefined}
      >
        {props.empty && <div data-editor-placeholder className="pointer-events-none absolute left-1/2 mx-auto w-full max-w-[46rem] -translate-x-1/2 px-10 pt-8 opacity-40">Start writing…</div>}
        <div
          ref={props.editorRef}
          contentEditable
          suppressContentEditableWarning
          spellCheck
          role="textbox"
          aria-multiline="true"
          aria-label="Beat text"
          data-beat-editor
          className={`bw-editor mx-auto max-w-[46rem] px-10 py-8 outline-none ${modeClasses}`}
          style={{ ...editorFont, minHeight: "100%", display: changes ? "none" : undefined }}
          onKeyDown={commands.onKeyDown}
          onKeyUp={commands.refreshFormats}
          onMouseUp={commands.refreshFormats}
          onInput={props.onInput}
          onMouseDown={props.onMouseDown}
          onContextMenu={props.onContextMenu}
          onPaste={commands.onPaste}
          onDragStart={(event) => event.preventDefault()}
        />
        {changes && <ChangesView changes={changes} className="bw-editor mx-auto max-w-[46rem] px-10 py-8" style={editorFont} />}
      </div>
    </SplitLayout>
  );
}
