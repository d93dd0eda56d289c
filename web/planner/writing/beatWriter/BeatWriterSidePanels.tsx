// The beat writer's two side panels (the beat's notes on the left, its
// Scene Context on the right) and the tools-row buttons that show them and
// the story tags.

import { useState } from "react";
import { motivationTypes } from "../../records/motivationTypes";
import { readStickyNotes } from "../../records/stickyNotes";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { SceneContextPanel } from "../sceneContext/SceneContextPanel";
import { SceneNotesFlyout } from "../sceneNotes/SceneNotesFlyout";
import { notesOfBeat } from "../../records/sceneNotes";
import type { BeatWriterSceneProps } from "./sceneProps";
import type { useSceneDrafts } from "./useSceneDrafts";

export interface WriterPanels {
  notes: boolean;
  context: boolean;
  /** The story tags' colouring. */
  tags: boolean;
  /** The notes panel's width as dragged. */
  notesWidth: number;
}

const notesWidthRange = { min: 220, max: 450 } as const;
const editingNotesWidth = 340;
const contextWidth = 380;

export const initialWriterPanels: WriterPanels = { notes: true, context: true, tags: false, notesWidth: notesWidthRange.min };

const clampNotesWidth = (width: number) => Math.round(Math.min(notesWidthRange.max, Math.max(notesWidthRange.min, width)));

export interface WriterLayout {
  focus: boolean;
  /** A second beat is open beside the first. */
  split: boolean;
}

/**
 * The side panels' widths in the window: the notes panel only where the page
 * can store notes, wider while a note is open, at its narrowest beside a split
 * pane; focus mode hides both.
 */
export function sidePanelWidths(panels: WriterPanels, scene: BeatWriterSceneProps, noteEditing: boolean, layout: WriterLayout) {
  if (layout.focus) return { left: 0, right: 0 };
  const wanted = noteEditing ? Math.max(panels.notesWidth, editingNotesWidth) : panels.notesWidth;
  const notes = panels.notes && scene.onStickyNotesChange ? (layout.split ? Math.min(wanted, notesWidthRange.min) : wanted) : 0;
  return { left: notes, right: panels.context ? contextWidth : 0 };
}

/** The 6 px handle on the notes panel's edge; dragging it sets the panel's width. */
function NotesResizeHandle({ width, onWidth }: { width: number; onWidth: (width: number) => void }) {
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      title="Drag to resize notes panel"
      data-notes-resize
      className="h-full w-[6px] shrink-0 cursor-col-resize hover:bg-black/10"
      onPointerDown={(event) => {
        event.preventDefault();
        const startX = event.clientX;
        const handle = event.currentTarget;
        handle.setPointerCapture?.(event.pointerId);
        const move = (e: PointerEvent) => onWidth(clampNotesWidth(width + e.clientX - startX));
        const up = () => {
          handle.removeEventListener("pointermove", move);
          handle.removeEventListener("pointerup", up);
          handle.removeEventListener("pointercancel", up);
        };
        handle.addEventListener("pointermove", move);
        handle.addEventListener("pointerup", up);
        handle.addEventListener("pointercancel", up);
      }}
    />
  );
}

interface ToolProps {
  panels: WriterPanels;
  onPanels: (next: WriterPanels) => void;
  tagCount: number;
  request: BeatWriterRequest;
  scene: BeatWriterSceneProps;
  buttonClass: (on: boolean) => string;
}

export function SceneToolButtons({ panels, onPanels, tagCount, request, scene, buttonClass }: ToolProps) {
  const slotNotes = notesOfBeat(readStickyNotes(scene.stickyNotes ?? []), { slotIdx: request.slotIdx, stackIdx: null });
  const openNotes = slotNotes.filter((n) => !n.done).length;
  const badge = (n: number) => <span className="ml-1 rounded bg-black/10 px-1 text-[10px]">{n}</span>;
  return (
    <>
      <button type="button" className={buttonClass(panels.tags)} title="Story Tags" onClick={() => onPanels({ ...panels, tags: !panels.tags })}>
        Story Tags{badge(tagCount)}
      </button>
      {scene.onStickyNotesChange && (
        <button
          type="button"
          className={buttonClass(panels.notes)}
          title={panels.notes ? "Hide Notes panel" : "Show Notes — scene notes in a side panel"}
          onClick={() => onPanels({ ...panels, notes: !panels.notes })}
        >
          Notes{openNotes > 0 && badge(openNotes)}
        </button>
      )}
      <button
        type="button"
        className={buttonClass(panels.context)}
        title={panels.context ? "Hide Scene Context panel" : "Show Scene Context — Goals and Character Motivations for this scene"}
        onClick={() => onPanels({ ...panels, context: !panels.context })}
      >
        Scene Context
      </button>
    </>
  );
}

interface PanelProps {
  panels: WriterPanels;
  request: BeatWriterRequest;
  scene: BeatWriterSceneProps;
  drafts: ReturnType<typeof useSceneDrafts>;
  /** The beat in the editor; the notes panel starts afresh on each. */
  beatKey: string;
  dark: boolean;
  onNoteEditing: (editing: boolean) => void;
  noteEditing: boolean;
  onPanels: (change: (panels: WriterPanels) => WriterPanels) => void;
  /** The context panel's close closes the writer. */
  onClose: () => void;
  layout: WriterLayout;
}

export function BeatWriterSidePanels({ panels, request, scene, drafts, beatKey, dark, onNoteEditing, noteEditing, onPanels, onClose, layout }: PanelProps) {
  const [activeChar, setActiveChar] = useState<string | null>(null);
  const widths = sidePanelWidths(panels, scene, noteEditing, layout);
  const stack = request.stackIdx ?? -1;
  const allChars = request.allChars ?? [];
  return (
    <>
      {widths.left > 0 && scene.onStickyNotesChange && (
        <div className="absolute inset-y-0 left-0 flex [&>:first-child]:rounded-l-lg">
          <SceneNotesFlyout
            key={beatKey}
            slotIdx={request.slotIdx}
            stackIdx={stack >= 0 ? stack : null}
            cardUid={request.cardUid ?? null}
            stickyNotes={scene.stickyNotes ?? []}
            onStickyNotesChange={scene.onStickyNotesChange}
            charColors={scene.charColors}
            allChars={allChars}
            allLocations={request.allLocationNames ?? []}
            slotTitles={scene.boardSlotTitles}
            stackTitles={scene.boardStackTitles}
            isDark={dark}
            width={widths.left - 6}
            onEditingChange={onNoteEditing}
          />
          <NotesResizeHandle width={widths.left} onWidth={(width) => onPanels((shown) => ({ ...shown, notesWidth: width }))} />
        </div>
      )}
      {widths.right > 0 && (
        <div className="absolute inset-y-0 right-0 flex [&>:first-child]:rounded-r-lg">
          <SceneContextPanel
            localPurpose={drafts.purpose}
            updatePurpose={drafts.updatePurpose}
            purposeReadOnly={!request.onPurposeChange}
            chars={allChars}
            activeChar={activeChar && allChars.includes(activeChar) ? activeChar : null}
            onSetChar={setActiveChar}
            localMotivations={drafts.motivations}
            motivCats={motivationTypes}
            purposeGoalColor="#4c5468"
            purposeConflictColor="#ef4444"
            purposeOutcomeColor="#10b981"
            onAddEntry={drafts.addMotivation}
            onRemoveEntry={drafts.removeMotivation}
            charColors={scene.charColors}
            onClose={onClose}
            slotIdx={request.slotIdx}
            charFacts={scene.charFacts}
            charBackstory={scene.charBackstory}
            onCharFactsChange={scene.onCharFactsChange}
            onCharBackstoryChange={scene.onCharBackstoryChange}
            markerSqs={scene.markerSqs ?? []}
            markerPlants={scene.markerPlants ?? []}
            onOpenSqPopup={scene.onOpenSqPopup}
            onOpenPpPopup={scene.onOpenPpPopup}
            onCreateSq={scene.onCreateSq}
            onCreatePlant={scene.onCreatePlant}
          />
        </div>
      )}
    </>
  );
}
