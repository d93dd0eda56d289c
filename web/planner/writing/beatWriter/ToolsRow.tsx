// The beat writer's tools row: Find & Replace, the beat's versions and the
// changes made since it opened, the character highlight, the side panels'
// buttons, the split view, the writing modes, the surface, Micro-Revision
// and the settings.

import type { Dispatch, SetStateAction } from "react";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import type { BeatSnapshot } from "../../storage/beatSnapshots";
import type { NavBeatRef, SplitView } from "../split/useSplitView";
import { SettingsButton, SurfaceTools } from "../settings/SurfaceTools";
import type { WritingSurface } from "../settings/useWritingSurface";
import type { BeatVersions } from "../versions/beatVersions";
import { deleteSnapshot, manualSnapshot, renameSnapshot } from "../versions/snapshotEdits";
import { VersionsMenu } from "../versions/VersionsMenu";
import { SceneToolButtons, type WriterPanels } from "./BeatWriterSidePanels";
import type { WriterModes } from "./editorCommands";
import type { ToolButtonStyle } from "./FormatRow";
import type { BeatWriterSceneProps } from "./sceneProps";
import { counted } from "../../text/counted";

interface ToolsRowProps extends ToolButtonStyle {
  dark: boolean;
  request: BeatWriterRequest;
  scene: BeatWriterSceneProps;
  findShown: boolean;
  onToggleFind(): void;
  /** The open beat's versions; without them the row has no Versions menu. */
  versions: { list: readonly BeatSnapshot[]; update: BeatVersions["update"] } | null;
  /** The editor's prose as a version keeps it. */
  editorHtml(): string;
  onRestore(html: string): void;
  changesShown: boolean;
  onToggleChanges(): void;
  charsShown: boolean;
  onToggleCharacters(): void;
  panels: WriterPanels;
  onPanels: Dispatch<SetStateAction<WriterPanels>>;
  tagCount: number;
  split: SplitView;
  navSeq?: readonly NavBeatRef[];
  canSplit: boolean;
  modes: WriterModes;
  onModes(next: WriterModes): void;
  surface: WritingSurface;
  onMicroRevision(): void;
}

export function ToolsRow(props: ToolsRowProps) {
  const { button, pressed, request, versions, split, modes } = props;
  const chars = (request.chars ?? []).filter(Boolean);
  return (
    <div className="flex flex-wrap items-center gap-1 px-4 pt-2" data-tools-row>
      <button type="button" className={button + pressed(props.findShown)} title="Find & Replace (⌘F)" onClick={props.onToggleFind}>
        Find &amp; Replace
      </button>
      {versions && (
        <VersionsMenu
          list={versions.list}
          isDark={props.dark}
          buttonClassName={button}
          onSaveNow={() => {
            const html = props.editorHtml();
            void versions.update((list) => manualSnapshot(list, html));
          }}
          onRename={(ts, name) => void versions.update((list) => renameSnapshot(list, ts, name))}
          onDelete={(ts) => void versions.update((list) => deleteSnapshot(list, ts))}
          onRestore={(snapshot) => props.onRestore(snapshot.html)}
        />
      )}
      <button
        type="button"
        className={button + pressed(props.changesShown)}
        title={props.changesShown ? "Hide diff — return to editing" : "Track Changes — shows everything you've added or removed since opening this note"}
        onClick={props.onToggleChanges}
      >
        {props.changesShown ? "Hide diff" : "Changes"}
      </button>
      {chars.length > 0 && (
        <button
          type="button"
          className={button + pressed(props.charsShown)}
          title={props.charsShown ? "Character names highlighted — click to remove" : `Highlight character names in the text (${counted(chars.length, "character")})`}
          onClick={props.onToggleCharacters}
        >
          Characters
        </button>
      )}
      <SceneToolButtons panels={props.panels} onPanels={props.onPanels} tagCount={props.tagCount} request={request} scene={props.scene} buttonClass={(on) => button + pressed(on)} />
      {props.navSeq && props.canSplit && (
        <button
          type="button"
          className={button + pressed(split.state.kind !== "closed")}
          title={split.state.kind === "open" ? "Close split view" : "Split View — open a second scene side by side"}
          onClick={() => (split.state.kind === "closed" ? split.openPicker("right") : split.close())}
        >
          {split.state.kind === "open" ? "Close Split" : "Split View"}
        </button>
      )}
      <button type="button" className={button + pressed(modes.book)} onClick={() => props.onModes({ book: !modes.book, script: false })}>
        Book
      </button>
      <button type="button" className={button + pressed(modes.script)} onClick={() => props.onModes({ book: false, script: !modes.script })}>
        Script
      </button>
      <SurfaceTools surface={props.surface} className={button} pressed={pressed} />
      <button type="button" className={button} title="Micro-Revision — read sentence by sentence" onClick={props.onMicroRevision}>
        Micro-Revision
      </button>
      <SettingsButton surface={props.surface} className={button} pressed={pressed} />
    </div>
  );
}
